#include "game/utils/text/FolderCopy.hpp"

#include "FileTree.hpp"
#include "TempFolder.hpp"

#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using TextTest::FileTree;
using TextTest::ReadText;
using TextTest::TempFolder;
using TextTest::WriteText;
namespace fs = std::filesystem;

namespace {

/// A source tree with files at three levels.
const FileTree SourceTree{{{"top.txt", "top"},
                           {"levels/one.txt", "one"},
                           {"levels/deeper/two.txt", "two"},
                           {"sounds/hit.wav", std::string("\0\1\2", 3)}},
                          {"empty"}};

TEST(FolderCopyTest, CopiesTheWholeTreeIntoANewTarget) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    CopyFilesRecursively(temp / "source", temp / "new" / "target");
    SourceTree.ExpectIn(temp / "new" / "target");
}

TEST(FolderCopyTest, OverAnExistingTargetFilesAreReplacedAndFoldersReused) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    WriteText(temp / "target" / "top.txt", "an older and much longer top file");
    WriteText(temp / "target" / "levels" / "one.txt", "old one");
    WriteText(temp / "target" / "levels" / "mine.txt", "kept");
    CopyFilesRecursively(temp / "source", temp / "target");
    SourceTree.ExpectIn(temp / "target");
    EXPECT_EQ(ReadText(temp / "target" / "levels" / "mine.txt"), "kept");
}

TEST(FolderCopyTest, AFailureInASubfolderStopsTheCopyBeforeTheParentsFiles) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    // A folder where a file of "deeper" must go makes that copy fail.
    fs::create_directories(temp / "target" / "levels" / "deeper" / "two.txt");
    EXPECT_THROW(CopyFilesRecursively(temp / "source", temp / "target"), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(temp / "target" / "levels" / "one.txt")) << "files of the failed folder's parent";
    EXPECT_FALSE(fs::exists(temp / "target" / "top.txt")) << "files of the top folder";
}

TEST(FolderCopyTest, CopiesThatCouldNeverEndAreRefusedBeforeAnythingIsMade) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    const struct Case {
        const char* what;
        fs::path target;
    } cases[] = {{"onto itself", temp / "source"},
                 {"into its own subfolder", temp / "source" / "levels" / "copy"},
                 {"through a dot-dot path", temp / "source" / "levels" / ".." / "copy"}};
    for (const auto& c : cases) {
        EXPECT_THROW(CopyFilesRecursively(temp / "source", c.target), FolderCopyError) << c.what;
        EXPECT_FALSE(fs::exists(temp / "source" / "levels" / "copy")) << c.what;
        EXPECT_FALSE(fs::exists(temp / "source" / "copy")) << c.what;
    }
}

TEST(FolderCopyTest, AFolderLinkLeadingBackIsRefused) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    fs::create_directory_symlink(temp / "source", temp / "source" / "levels" / "loop");
    EXPECT_THROW(CopyFilesRecursively(temp / "source", temp / "target"), FolderCopyError);
}

TEST(FolderCopyTest, AMissingSourceFails) {
    TempFolder temp;
    EXPECT_THROW(CopyFilesRecursively(temp / "none", temp / "target"), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(temp / "target"));
}

} // namespace
