#include "game/utils/text/FolderCopy.hpp"

namespace Tessivar::Utils {

namespace fs = std::filesystem;

namespace {

void CopyTree(const fs::path& source, const fs::path& target, Text::CopyBranch& branch) {
    Text::BranchScope scope(branch, source, target);
    const Text::FolderEntries entries = Text::ListFolder(source);
    for (const auto& folder : entries.folders) {
        const fs::path into = target / folder.filename();
        fs::create_directory(into);
        CopyTree(folder, into, branch);
    }
    for (const auto& file : entries.files)
        fs::copy_file(file, target / file.filename(), fs::copy_options::overwrite_existing);
}

} // namespace

void CopyFilesRecursively(const fs::path& source, const fs::path& target) {
    Text::CopyBranch branch;
    {
        // Checked before the target is made, so that a refused copy leaves nothing behind.
        Text::BranchScope check(branch, source, target);
    }
    fs::create_directories(target);
    CopyTree(source, target, branch);
}

} // namespace Tessivar::Utils
