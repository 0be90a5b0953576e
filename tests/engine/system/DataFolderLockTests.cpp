#include "TestSupport.hpp"
#include "engine/system/DataFolderLock.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

using Testing::TemporaryFolder;

TEST(DataFolderLock, ASecondHolderIsToldWhoHasItAndGetsItOnceTheFirstLetsGo) {
    TemporaryFolder folder;
    {
        const DataFolderLock first(folder.Path());
        try {
            const DataFolderLock second(folder.Path());
            ADD_FAILURE() << "two holders at once";
        } catch (const DataFolderBusy& busy) {
            EXPECT_EQ(busy.Holder(), ::getpid());
            EXPECT_NE(std::string(busy.what()).find("in use by process " + std::to_string(::getpid())),
                      std::string::npos)
                << busy.what();
        }
    }
    EXPECT_NO_THROW(DataFolderLock again(folder.Path()));
    struct stat info {};
    ASSERT_EQ(::stat((folder.Path() / DataFolderLock::FileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(DataFolderLock, TheLockOfAKilledHolderGoesToTheNextOne) {
    TemporaryFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const DataFolderLock lock(folder.Path());
        const char taken = 'x';
        if (::write(ready[1], &taken, 1) != 1)
            ::_exit(2);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    EXPECT_THROW(DataFolderLock(folder.Path()), DataFolderBusy);
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_NO_THROW(DataFolderLock(folder.Path()));
}

TEST(DataFolderLock, ALinkPlantedAsTheLockFileIsNotFollowed) {
    TemporaryFolder folder;
    const auto chosen = folder.Path() / "chosen";
    { std::ofstream(chosen) << "kept"; }
    std::filesystem::create_symlink(chosen, folder.Path() / DataFolderLock::FileName);
    EXPECT_ANY_THROW(DataFolderLock(folder.Path()));
    EXPECT_EQ(std::filesystem::file_size(chosen), 4u);
}

} // namespace
} // namespace Engine
