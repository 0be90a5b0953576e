#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace TextTest {

/// A folder tree for copy tests: files with their whole text, and folders that hold no file.
struct FileTree {
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    std::vector<std::filesystem::path> emptyFolders;

    /// Makes the tree under `root`.
    void WriteTo(const std::filesystem::path& root) const;
    /// Checks that every file is under `root` with its text, and every empty folder is there.
    void ExpectIn(const std::filesystem::path& root) const;
};

} // namespace TextTest
