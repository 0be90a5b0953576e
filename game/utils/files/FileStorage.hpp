#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Tessivar::Utils {

/// `path` + ".dat" in the persistent data folder.
std::string MakePersistentFilePath(const std::string& path);

/// Writes `data` as the whole content of `filePath`, creating missing folders. The old file is replaced
/// only once the new content is on disk, so a failed or interrupted write leaves it as it was; the warning
/// "File <path> exist and override" is logged whenever a file was there. Throws on failure, with
/// "Can't get directory from <path>" for a path without a folder part. A link at `filePath` made by this
/// user is followed and the file it leads to replaced; one of another user is replaced itself.
void SaveFile(const std::string& filePath, std::span<const std::uint8_t> data);

/// Reads the whole file and hands its bytes to `onComplete` before returning; throws
/// "File <path> not exist" when there is no file.
void LoadFile(const std::string& filePath, const std::function<void(std::vector<std::uint8_t>)>& onComplete);

} // namespace Tessivar::Utils
