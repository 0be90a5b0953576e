#pragma once

#include <stdexcept>
#include <string>

namespace Tessivar::Utils {

/// A value cannot be turned into the asked type at all (for example a date-time into a number).
class InvalidConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A text does not read as a value of the asked type.
class TextFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A lookup table has no entry for what was asked (for example a preference of an unsupported type).
class MissingEntryError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// A type the operation needs to see through the reflection registry was never registered.
class UnregisteredTypeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// No public constructor of a type accepts the given arguments.
class MissingConstructorError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace Tessivar::Utils
