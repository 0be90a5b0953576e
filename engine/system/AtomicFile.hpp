#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Replaces the whole content of `path` so that a reader, or the disk after a crash, sees either the old file
/// or the new one: the bytes go to a temporary file in the same folder, which is flushed to the disk, renamed
/// over `path`, and then the folder is flushed. An existing file keeps its permissions. Throws FileError
/// (path and reason) on failure; the old file is then untouched and no temporary is left, except when only
/// the final folder flush fails, which is reported although the new content is in place. Temporaries of
/// `path` that killed writers left behind are removed first (see ReplacementTemporaries).
void ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
/// The same for text, written byte for byte.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view text);

/// The whole content of the file at `path`; throws FileError (e.g. no such file, a folder) on failure.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
/// The same as text, byte for byte.
std::string ReadFileText(const std::filesystem::path& path);

} // namespace Engine
