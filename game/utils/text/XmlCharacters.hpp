#pragma once

#include "game/utils/text/TextWalk.hpp"

#include <string>
#include <string_view>

namespace Tessivar::Utils::Text {

/// Checks a text before it is written as XML. NUL and bytes that are no UTF-8 character (a lone surrogate
/// among them) fail the walk: XML has no way to carry them. Control characters other than tab, line feed
/// and carriage return, U+FFFE and U+FFFF log a warning: XML 1.0 has no place for them either, but the .NET
/// serialiser writes them as character references ("&#x1;"), which this library reads back and which files
/// of that peer hold, so they are written so too (see `WithCharacterReferences`), though a conforming reader
/// refuses the document.
void RequireXmlText(std::string_view text, TextWalk& walk);

/// A document as the XML parser saved it, with what it leaves raw or writes in a form of its own turned into
/// character references: a carriage return as "&#xD;" (a conforming reader reads a raw one as a line feed),
/// control characters as the .NET serialiser writes them ("&#x1;" for the parser's "&#01;"), and U+FFFE and
/// U+FFFF as "&#xFFFE;" and "&#xFFFF;".
std::string WithCharacterReferences(std::string_view saved);

} // namespace Tessivar::Utils::Text
