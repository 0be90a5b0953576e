#include "game/utils/text/AsyncFolderCopy.hpp"

#include "game/utils/text/FolderWalk.hpp"
#include "game/utils/text/WorkerThreads.hpp"

#include <atomic>
#include <exception>
#include <memory>
#include <vector>

namespace Tessivar::Utils {

namespace fs = std::filesystem;

namespace {

/// What the folders of one copy share: how to start work, and the count of folders still copying.
struct CopyRun {
    WorkStarter start;
    std::function<void()> onSettled;
    std::atomic<int> pending{1}; ///< one for the tree walk on the calling thread

    void Release() {
        if (pending.fetch_sub(1) == 1 && onSettled)
            onSettled();
    }
};

void CopyFiles(const std::vector<fs::path>& files, const fs::path& target) {
    for (const auto& file : files) {
        const fs::path into = target / file.filename();
        std::error_code error;
        fs::copy_file(file, into, fs::copy_options::overwrite_existing, error);
        if (error) {
            LogErrorFromWorker("Cannot copy file " + file.string() + " to " + into.string() + ": " +
                               error.message());
            return;
        }
    }
}

/// Makes the subfolders of `source` in `target` and starts their copies, then starts the copy of the
/// folder's own files.
void StartFolder(const fs::path& source, const fs::path& target, const std::shared_ptr<CopyRun>& run,
                 Text::CopyBranch& branch) {
    std::vector<fs::path> files;
    try {
        Text::BranchScope scope(branch, source, target);
        const Text::FolderEntries entries = Text::ListFolder(source);
        for (const auto& folder : entries.folders) {
            const fs::path into = target / folder.filename();
            fs::create_directory(into);
            StartFolder(folder, into, run, branch);
        }
        files = entries.files;
    } catch (const std::exception& e) {
        LogErrorFromWorker("Cannot copy folder " + source.string() + " to " + target.string() + ": " +
                           e.what());
        return;
    }
    if (files.empty())
        return;
    run->pending.fetch_add(1);
    try {
        run->start([files = std::move(files), target, run] {
            CopyFiles(files, target);
            run->Release();
        });
    } catch (const std::exception& e) {
        LogErrorFromWorker("Cannot start copying the files of " + source.string() + ": " + e.what());
        run->Release();
    }
}

} // namespace

void CopyFilesRecursivelAsync(const fs::path& source, const fs::path& target) {
    CopyFilesRecursivelAsync(source, target, {});
}

void CopyFilesRecursivelAsync(const fs::path& source, const fs::path& target, AsyncCopyOptions options) {
    auto run = std::make_shared<CopyRun>();
    run->start = options.start ? std::move(options.start) : WorkStarter([](std::function<void()> work) {
        WorkerThreads::Instance().Start(std::move(work));
    });
    run->onSettled = std::move(options.onSettled);
    Text::CopyBranch branch;
    try {
        // Checked before the target is made, so that a refused copy leaves nothing behind.
        { Text::BranchScope check(branch, source, target); }
        fs::create_directories(target);
        StartFolder(source, target, run, branch);
    } catch (const std::exception& e) {
        LogErrorFromWorker("Cannot copy folder " + source.string() + " to " + target.string() + ": " +
                           e.what());
    }
    run->Release();
}

} // namespace Tessivar::Utils
