#pragma once

#include "game/utils/text/TextFiles.hpp"

#include <string>

namespace Tessivar::Utils {

/// Hands the engine's built-in text resource `path` (see Engine::Resources) to `onComplete`; throws
/// "File <path> not found" when there is none.
void LoadResource(const std::string& path, const TextCallback& onComplete);
/// The same, parsed as XML; throws XmlParseError for malformed XML.
void LoadResource(const std::string& path, const XmlCallback& onComplete);
/// Writes the text of built-in resource `path` with the text form of SaveFile to
/// MakePersistentFilePath(path): `path` plus ".dat" in the persistent data folder.
void ResaveResource(const std::string& path);

/// Reads the file `path` of the streaming-assets folder (the folder and `path` joined with "/") like
/// LoadFile. A path that climbs out of the folder ("..") is no streaming asset and fails like a missing file.
void LoadStreamingAsset(const std::string& path, const TextCallback& onComplete);
/// The same, parsed as XML.
void LoadStreamingAsset(const std::string& path, const XmlCallback& onComplete);

} // namespace Tessivar::Utils
