#pragma once

#include "game/utils/files/FileStorage.hpp"

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// Hands over the text of a file or resource.
using TextCallback = std::function<void(const std::string& text)>;
/// Hands over a new parsed XML document; the receiver may keep it (move it out).
using XmlCallback = std::function<void(pugi::xml_document& document)>;

/// Reads the whole file, decodes it with `encoding()` and hands the text to `onComplete` before returning.
/// Throws "File <path> not exist" when there is no file.
void LoadFile(const std::string& filePath, const TextCallback& onComplete);
/// The same, parsed as XML; throws XmlParseError (and does not call back) for malformed XML or an empty file.
void LoadFile(const std::string& filePath, const XmlCallback& onComplete);

/// Encodes `data` with `encoding()` and writes it with the byte form of SaveFile: atomically, creating
/// folders, warning "File <path> exist and override" over an existing file.
void SaveFile(const std::string& filePath, std::string_view data);

} // namespace Tessivar::Utils
