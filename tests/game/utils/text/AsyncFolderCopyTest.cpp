#include "game/utils/text/AsyncFolderCopy.hpp"

#include "FileTree.hpp"
#include "TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "game/utils/text/WorkerThreads.hpp"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

using namespace Tessivar::Utils;
using TextTest::FileTree;
using TextTest::ReadText;
using TextTest::TempFolder;
using TextTest::WriteText;
namespace fs = std::filesystem;

namespace {

/// Files in four folders (the top one, "levels", "levels/deeper" and "sounds") and a branch without any.
const FileTree SourceTree{{{"top.txt", "top"},
                           {"second.txt", "second"},
                           {"levels/one.txt", "one"},
                           {"levels/deeper/two.txt", "two"},
                           {"levels/deeper/three.txt", "three"},
                           {"sounds/hit.wav", "hit"}},
                          {"empty/inner"}};

std::size_t CountFiles(const fs::path& folder) {
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    return files;
}

/// Keeps the work a copy starts, to run it when the test says.
struct HeldWork {
    std::vector<std::function<void()>> jobs;
    AsyncCopyOptions Options(std::function<void()> onSettled = {}) {
        return {[this](std::function<void()> work) { jobs.push_back(std::move(work)); },
                std::move(onSettled)};
    }
};

TEST(AsyncFolderCopyTest, ReturnsWithEveryFolderMadeAndNoFileCopied) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    HeldWork held;
    std::atomic<int> settled = 0;
    CopyFilesRecursivelAsync(temp / "source", temp / "target", held.Options([&] { ++settled; }));
    for (const char* folder : {"", "levels", "levels/deeper", "sounds", "empty", "empty/inner"})
        EXPECT_TRUE(fs::is_directory(temp / "target" / folder)) << folder;
    EXPECT_EQ(CountFiles(temp / "target"), 0u);
    EXPECT_EQ(held.jobs.size(), 4u) << "one sequence of copies per folder with files";
    EXPECT_EQ(settled, 0);

    // The folders' copies run side by side.
    std::vector<std::thread> threads;
    for (auto& job : held.jobs)
        threads.emplace_back(job);
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(settled, 1);
    SourceTree.ExpectIn(temp / "target");
}

TEST(AsyncFolderCopyTest, OnWorkerThreadsItCopiesOverAnExistingTarget) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    WriteText(temp / "target" / "top.txt", "an older and much longer top file");
    WriteText(temp / "target" / "levels" / "mine.txt", "kept");
    // The copies' own threads, recorded as each folder's work runs (the last one to end may be the caller).
    std::mutex threadsMutex;
    std::set<std::thread::id> copyThreads;
    WorkStarter recordingStarter = [&](std::function<void()> work) {
        WorkerThreads::Instance().Start([&, work] {
            {
                std::lock_guard lock(threadsMutex);
                copyThreads.insert(std::this_thread::get_id());
            }
            work();
        });
    };
    std::promise<void> settled;
    auto done = settled.get_future();
    CopyFilesRecursivelAsync(temp / "source", temp / "target", {recordingStarter, [&] {
                                                                    settled.set_value();
                                                                }});
    ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    {
        std::lock_guard lock(threadsMutex);
        EXPECT_FALSE(copyThreads.empty());
        EXPECT_FALSE(copyThreads.contains(std::this_thread::get_id())) << "the copies ran on worker threads";
    }
    SourceTree.ExpectIn(temp / "target");
    EXPECT_EQ(ReadText(temp / "target" / "levels" / "mine.txt"), "kept");
}

TEST(AsyncFolderCopyTest, AFailedCopyEndsItsFolderAndIsLoggedWhileOtherFoldersGoOn) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    // The file "deeper" lists first cannot be copied: a folder stands in its place.
    const fs::path first = fs::directory_iterator(temp / "source" / "levels" / "deeper")->path().filename();
    const fs::path second = first == "two.txt" ? "three.txt" : "two.txt";
    fs::create_directories(temp / "target" / "levels" / "deeper" / first);
    HeldWork held;
    int settled = 0;
    Engine::CaptureLog log;
    CopyFilesRecursivelAsync(temp / "source", temp / "target", held.Options([&] { ++settled; }));
    for (auto& job : held.jobs)
        job();
    EXPECT_EQ(settled, 1);
    EXPECT_FALSE(fs::exists(temp / "target" / "levels" / "deeper" / second)) << "the rest of that folder";
    EXPECT_EQ(ReadText(temp / "target" / "levels" / "one.txt"), "one");
    EXPECT_EQ(ReadText(temp / "target" / "sounds" / "hit.wav"), "hit");
    EXPECT_EQ(ReadText(temp / "target" / "top.txt"), "top");
    const auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    const std::string from = (temp / "source" / "levels" / "deeper" / first).string();
    EXPECT_EQ(errors[0].rfind("Cannot copy file " + from + " to ", 0), 0u) << errors[0];
}

TEST(AsyncFolderCopyTest, ACopyThatCannotStartIsLoggedAndSettlesAtOnce) {
    TempFolder temp;
    SourceTree.WriteTo(temp / "source");
    const struct Case {
        const char* what;
        fs::path source;
        fs::path target;
        const char* error;
    } cases[] = {{"a missing source", temp / "none", temp / "target", "Cannot copy folder "},
                 {"into its own subfolder", temp / "source", temp / "source" / "levels" / "copy",
                  "which lies inside it"}};
    for (const auto& c : cases) {
        HeldWork held;
        int settled = 0;
        Engine::CaptureLog log;
        CopyFilesRecursivelAsync(c.source, c.target, held.Options([&] { ++settled; }));
        EXPECT_EQ(settled, 1) << c.what;
        EXPECT_TRUE(held.jobs.empty()) << c.what;
        EXPECT_FALSE(fs::exists(c.target)) << c.what;
        const auto errors = log.Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(AsyncFolderCopyTest, ATreeWithoutFilesIsDoneBeforeTheCallReturns) {
    TempFolder temp;
    fs::create_directories(temp / "source" / "a" / "b");
    HeldWork held;
    int settled = 0;
    CopyFilesRecursivelAsync(temp / "source", temp / "target", held.Options([&] { ++settled; }));
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(held.jobs.empty());
    EXPECT_TRUE(fs::is_directory(temp / "target" / "a" / "b"));
}

} // namespace
