#pragma once

#include "engine/system/LinkPolicy.hpp"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Replaces the whole content of `path` so that a reader, or the disk after a crash, sees either the old file
/// or the new one: the bytes go to a temporary file in the same folder, which is flushed to the disk, renamed
/// over `path`, and then the folder is flushed. An existing file keeps its permissions (its owner may
/// always read and write it); a new one is private to its owner (0600) whatever the umask. A link at `path`
/// is followed as `links` says, and the file it leads to is replaced in its own folder. Throws FileError
/// (path and reason) on failure; the old file is then untouched and no temporary is left, except when only
/// the final folder flush fails, which is reported although the new content is in place. Temporaries of
/// `path` that killed writers left behind are removed first (see ReplacementTemporaries).
void ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           LinkPolicy links = LinkPolicy::FollowNone);
/// The same for text, written byte for byte.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view text,
                           LinkPolicy links = LinkPolicy::FollowNone);

/// Writes `bytes` as a new file at `path` with the permissions `mode` and flushes it to the disk; fails
/// with FileError when anything (a file, a link) is already there, leaving that alone.
void CreateFileExclusively(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           unsigned mode);

/// No limit on the size of a file read.
constexpr std::size_t AnySize = std::numeric_limits<std::size_t>::max();

/// The whole content of the file at `path`; throws FileError (e.g. no such file, a folder) on failure. A
/// file longer than `maxBytes` fails with "File too large" (std::errc::file_too_large) without being read
/// whole, so memory never grows past the limit. A link at `path` is followed as `links` says.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes = AnySize,
                                        LinkPolicy links = LinkPolicy::FollowAny);
/// The same as text, byte for byte.
std::string ReadFileText(const std::filesystem::path& path);

} // namespace Engine
