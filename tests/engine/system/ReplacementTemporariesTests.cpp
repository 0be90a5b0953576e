#include "TestSupport.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/FileError.hpp"
#include "engine/system/ReplacementTemporaries.hpp"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Engine {
namespace {

using Testing::NamesIn;
using Testing::TemporaryFolder;
namespace fs = std::filesystem;

constexpr const char* Id = "0123456789abcdef";

// The id of a process that has ended and been reaped, so that nothing runs under it.
pid_t EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

std::string TemporaryName(const std::string& target, const std::string& pid, const std::string& id = Id) {
    return "." + target + ".tmp-" + pid + "-" + id;
}

std::string TemporaryName(const std::string& target, pid_t pid, const std::string& id = Id) {
    return TemporaryName(target, std::to_string(pid), id);
}

TEST(ReplacementTemporaries, AReplacementRemovesOnlyItsTargetsTemporariesThatNobodyWrites) {
    TemporaryFolder folder;
    const fs::path target = folder.Path() / "save.dat";
    const pid_t ended = EndedProcessId();
    // Reserved as a writer of this process does before it creates its temporary.
    const fs::path reserved = ReplacementTemporaries::Reserve(target);
    ASSERT_EQ(reserved.parent_path(), folder.Path());

    const std::vector<std::string> stale{
        TemporaryName("save.dat", ended), TemporaryName("save.dat", ended, "ffffffffffffffff"),
        TemporaryName("save.dat", ::getpid()), // an earlier process that had this id
    };
    const std::vector<std::string> kept{
        reserved.filename().string(),
        TemporaryName("save.dat", ::getppid()), // a process that still runs
        TemporaryName("other.dat", ended),
        TemporaryName("save.dat.bad", ended),
        TemporaryName("save", ended),
        TemporaryName("save.dat", ended).substr(1),
        TemporaryName("save.dat", ended) + ".keep",
        TemporaryName("save.dat", ended, "0123456789abcde"),
        TemporaryName("save.dat", ended, "0123456789ABCDEF"),
        TemporaryName("save.dat", "0" + std::to_string(ended)),
        TemporaryName("save.dat", "0"),
        TemporaryName("save.dat", "-1"),
        TemporaryName("save.dat", ""),
        TemporaryName("save.dat", "99999999999999999999"),
        "notes.txt",
    };
    for (const auto& names : {stale, kept})
        for (const auto& name : names)
            std::ofstream(folder.Path() / name) << "left";
    // Entries of a stale temporary's name that are no files this code makes.
    const std::string folderName = TemporaryName("save.dat", ended, "aaaaaaaaaaaaaaaa");
    const std::string linkName = TemporaryName("save.dat", ended, "bbbbbbbbbbbbbbbb");
    fs::create_directory(folder.Path() / folderName);
    fs::create_symlink(folder.Path() / "notes.txt", folder.Path() / linkName);

    ReplaceFileAtomically(target, std::string_view("new"));

    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({"save.dat", folderName, linkName});
    EXPECT_EQ(NamesIn(folder.Path()), expected);
    EXPECT_EQ(ReadFileText(target), "new");
    EXPECT_EQ(ReadFileText(folder.Path() / "notes.txt"), "left");

    // Released, the reserved name is nobody's any more.
    ReplacementTemporaries::Release(reserved);
    ReplaceFileAtomically(target, std::string_view("newer"));
    EXPECT_FALSE(fs::exists(reserved));
    EXPECT_EQ(NamesIn(folder.Path()).size(), expected.size() - 1);
}

// Every writer's sweep sees the others' temporaries, all of this process's id: none may take one for stale.
TEST(ReplacementTemporaries, WritersOfOneTargetOnSeveralThreadsNeverRemoveEachOthersTemporaries) {
    TemporaryFolder folder;
    const fs::path target = folder.Path() / "save.dat";
    constexpr int Writers = 4;
    constexpr int Saves = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w)
        threads.emplace_back([&, w] {
            const std::string content(static_cast<std::size_t>(1000 + w), static_cast<char>('a' + w));
            for (int i = 0; i < Saves; ++i) {
                try {
                    ReplaceFileAtomically(target, content);
                } catch (const FileError&) {
                    ++failures;
                }
            }
        });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"save.dat"});
    const std::string content = ReadFileText(target);
    ASSERT_GE(content.size(), 1000u);
    const auto writer = content.size() - 1000;
    ASSERT_LT(writer, static_cast<std::size_t>(Writers));
    EXPECT_EQ(content, std::string(content.size(), static_cast<char>('a' + writer)));
}

} // namespace
} // namespace Engine
