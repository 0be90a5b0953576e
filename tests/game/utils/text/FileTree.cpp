#include "FileTree.hpp"

#include "TempFolder.hpp"

#include <gtest/gtest.h>

namespace TextTest {

void FileTree::WriteTo(const std::filesystem::path& root) const {
    for (const auto& [path, text] : files)
        WriteText(root / path, text);
    for (const auto& folder : emptyFolders)
        std::filesystem::create_directories(root / folder);
}

void FileTree::ExpectIn(const std::filesystem::path& root) const {
    for (const auto& [path, text] : files)
        EXPECT_EQ(ReadText(root / path), text) << path;
    for (const auto& folder : emptyFolders)
        EXPECT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
}

} // namespace TextTest
