#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace Tessivar::Utils {

/// How a parse treats white space and line ends in text content.
enum class XmlSpace {
    /// As an XML document reader does: line ends become "\n", white-space-only text between elements goes.
    Normalise,
    /// Text comes back byte for byte ("\r" included) and an element whose whole text is white space keeps
    /// it; for reading back the text forms' own output.
    Keep,
};

/// Parses `text` (UTF-8) into a new document; throws XmlParseError for malformed XML, including text without
/// a root element.
pugi::xml_document ParseXml(std::string_view text, XmlSpace space = XmlSpace::Normalise);

} // namespace Tessivar::Utils
