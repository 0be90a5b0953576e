#include "game/utils/text/WorkerThreads.hpp"

#include "engine/core/Log.hpp"

#include <exception>

namespace Tessivar::Utils {

namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

void LogErrorFromWorker(const std::string& message) {
    std::lock_guard lock(LogMutex());
    Engine::Log::Error(message);
}

WorkerThreads& WorkerThreads::Instance() {
    static WorkerThreads threads;
    return threads;
}

WorkerThreads::~WorkerThreads() {
    std::vector<Worker> all;
    {
        std::lock_guard lock(mutex);
        all.swap(workers);
    }
    for (auto& worker : all)
        worker.thread.join();
}

void WorkerThreads::Start(std::function<void()> work) {
    std::vector<Worker> finished;
    {
        std::lock_guard lock(mutex);
        for (auto it = workers.begin(); it != workers.end();)
            if (*it->done) {
                finished.push_back(std::move(*it));
                it = workers.erase(it);
            } else {
                ++it;
            }
        // Room first: a thread that could not be stored would end the program when dropped.
        workers.reserve(workers.size() + 1);
        auto done = std::make_shared<bool>(false);
        workers.push_back({std::thread([this, done, work = std::move(work)] {
                               try {
                                   work();
                               } catch (const std::exception& e) {
                                   LogErrorFromWorker(std::string("A background operation failed: ") +
                                                      e.what());
                               } catch (...) {
                                   LogErrorFromWorker("A background operation failed");
                               }
                               std::lock_guard doneLock(mutex);
                               *done = true;
                           }),
                           done});
    }
    for (auto& worker : finished)
        worker.thread.join();
}

} // namespace Tessivar::Utils
