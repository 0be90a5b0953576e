#pragma once

#include <stdexcept>
#include <string>

namespace Tessivar::Utils {

/// A value that the XML or JSON text forms cannot write or read; the message says what and where.
class TextSerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Text that is not a well-formed XML document; the message gives the parser's reason and the offset.
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tessivar::Utils
