#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Tessivar::Utils {

/// The threads of the library's background work, one per piece of work. Finished threads are joined when
/// new work starts, the rest when the program ends, so that no thread outlives the statics it uses.
class WorkerThreads {
public:
    static WorkerThreads& Instance();
    ~WorkerThreads();

    /// Runs `work` on a new thread. An exception escaping the work is logged as an error (nothing else could
    /// hear it). Throws std::system_error when no thread can be made.
    void Start(std::function<void()> work);

private:
    WorkerThreads() = default;

    struct Worker {
        std::thread thread;
        std::shared_ptr<bool> done; ///< set under `mutex` when the work has returned
    };

    std::mutex mutex;
    std::vector<Worker> workers;
};

/// Writes an error to the engine log from any thread; lines of the library's worker threads do not
/// interleave with each other.
void LogErrorFromWorker(const std::string& message);

} // namespace Tessivar::Utils
