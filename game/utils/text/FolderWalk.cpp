#include "game/utils/text/FolderWalk.hpp"

#include <algorithm>

namespace Tessivar::Utils::Text {

namespace fs = std::filesystem;

namespace {

bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}

} // namespace

FolderEntries ListFolder(const fs::path& folder) {
    FolderEntries entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code ignored;
        if (entry.is_directory(ignored))
            entries.folders.push_back(entry.path());
        else
            entries.files.push_back(entry.path());
    }
    return entries;
}

void CopyBranch::Enter(const fs::path& source, const fs::path& target) {
    const fs::path real = fs::canonical(source);
    const fs::path realTarget = fs::weakly_canonical(target);
    if (IsWithin(realTarget, real))
        throw FolderCopyError("Cannot copy folder " + source.string() + " into " + target.string() +
                              ", which lies inside it");
    if (std::find(folders.begin(), folders.end(), real) != folders.end())
        throw FolderCopyError("Folder " + source.string() + " leads back into a folder being copied");
    folders.push_back(real);
}

} // namespace Tessivar::Utils::Text
