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

/// What a parse asks of the text around the root element.
enum class XmlStrictness {
    /// The parser's own rule: at least one element; text and further elements beside the first are passed
    /// over. The text forms read their own output this way.
    Lenient,
    /// A document as XML defines it: exactly one root element and no text outside it. The declaration, if
    /// any, stays in the document as its first node. For text from outside, such as a download.
    OneRoot,
};

/// Parses `text` (UTF-8) into a new document; throws XmlParseError for malformed XML, including text without
/// a root element, for a document type declaration (DTD), and for what `strictness` refuses.
pugi::xml_document ParseXml(std::string_view text, XmlSpace space = XmlSpace::Normalise,
                            XmlStrictness strictness = XmlStrictness::Lenient);

} // namespace Tessivar::Utils
