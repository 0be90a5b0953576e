#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Tessivar::Utils {

/// A new XML document parsed from `text`. Throws `XmlParseError` (with the parser's reason and the byte
/// offset) unless the text is well formed with exactly one root element.
std::unique_ptr<pugi::xml_document> LoadXmlDocument(const std::string& text);

} // namespace Tessivar::Utils
