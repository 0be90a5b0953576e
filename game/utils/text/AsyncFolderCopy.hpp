#pragma once

#include <filesystem>
#include <functional>

namespace Tessivar::Utils {

/// Starts a piece of background work.
using WorkStarter = std::function<void(std::function<void()> work)>;

/// How an asynchronous folder copy runs its file copies, and who hears that it has ended.
struct AsyncCopyOptions {
    /// Starts the file copies of one folder; empty for a worker thread of its own (WorkerThreads).
    WorkStarter start;
    /// Called once when every folder's copies have ended, done or failed: on the thread that ends last, or
    /// before the call returns when there was nothing to copy in the background.
    std::function<void()> onSettled;
};

/// Starts copying the tree of `source` into `target` and returns at once. Before it returns, on the calling
/// thread, `target` and every subfolder of the tree exist in it (existing ones are reused); the files are
/// then copied in the background, each folder's files one after the other in listed order on a thread of
/// their own (overwriting same-named files), different folders at the same time. A failure ends that
/// folder's copies and is logged as an error naming the folder or file; the other folders go on. The
/// source tree must not change while the copy runs.
void CopyFilesRecursivelAsync(const std::filesystem::path& source, const std::filesystem::path& target);
/// The same, with the given way of running the copies and the end signal.
void CopyFilesRecursivelAsync(const std::filesystem::path& source, const std::filesystem::path& target,
                              AsyncCopyOptions options);

} // namespace Tessivar::Utils
