#pragma once

#include <stdexcept>

namespace Tessivar::Utils {

/// The engine's general error: an object is not what an operation needs (a template where a scene object
/// is required, or the other way round).
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text that does not read as a hexadecimal number.
class HexFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace Tessivar::Utils
