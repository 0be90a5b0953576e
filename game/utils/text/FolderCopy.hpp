#pragma once

#include "game/utils/text/FolderWalk.hpp"

#include <filesystem>

namespace Tessivar::Utils {

/// Copies the tree of `source` into `target` (created when missing): every subfolder first, in listed order,
/// into a same-named subfolder (an existing one is reused) by this same operation, then the folder's files
/// in listed order, each overwriting a file of its name. A failure stops the copy where it happened and is
/// thrown (std::filesystem::filesystem_error; FolderCopyError for a copy into its own source or round a
/// folder link that leads back).
void CopyFilesRecursively(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace Tessivar::Utils
