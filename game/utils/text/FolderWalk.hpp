#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Tessivar::Utils {

/// A folder copy that could never end: into its own source, or round a folder link leading back.
class FolderCopyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Text {

/// The entries directly in a folder, each group in the order the file system lists them.
struct FolderEntries {
    std::vector<std::filesystem::path> folders; ///< subfolders, links to folders included
    std::vector<std::filesystem::path> files;   ///< everything else
};

/// Lists `folder`; throws std::filesystem::filesystem_error when it cannot be read.
FolderEntries ListFolder(const std::filesystem::path& folder);

/// The folders of one branch of a copy, from the top down, to refuse copies that would never end.
class CopyBranch {
public:
    /// Enters the copy of `source` into `target`; throws FolderCopyError when `target` is `source` or lies
    /// inside it, or when `source` is a folder this branch is copying already.
    void Enter(const std::filesystem::path& source, const std::filesystem::path& target);
    void Leave() { folders.pop_back(); }

private:
    std::vector<std::filesystem::path> folders;
};

/// Enters a branch for the length of a scope.
class BranchScope {
public:
    BranchScope(CopyBranch& within, const std::filesystem::path& source, const std::filesystem::path& target)
        : branch(within) {
        branch.Enter(source, target);
    }
    ~BranchScope() { branch.Leave(); }
    BranchScope(const BranchScope&) = delete;
    BranchScope& operator=(const BranchScope&) = delete;

private:
    CopyBranch& branch;
};

} // namespace Text

} // namespace Tessivar::Utils
