#include "TestSupport.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/FileError.hpp"

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

using Testing::NamesIn;
using Testing::TemporaryFolder;
namespace fs = std::filesystem;

std::vector<std::uint8_t> AllByteValues() {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    return bytes;
}

TEST(ReplaceFileAtomically, WritesExactlyTheGivenBytesOverAnyEarlierContent) {
    TemporaryFolder folder;
    const fs::path target = folder.Path() / "save.dat";
    const std::vector<std::vector<std::uint8_t>> contents{
        AllByteValues(),
        {},
        std::vector<std::uint8_t>(200'000, 0x5a), // larger than one write chunk
        {0x00},
    };
    for (const auto& bytes : contents) {
        ReplaceFileAtomically(target, bytes);
        EXPECT_EQ(ReadFileBytes(target), bytes);
        EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"save.dat"});
    }
    ReplaceFileAtomically(target, std::string_view("text\nwith\0nul", 13));
    EXPECT_EQ(ReadFileText(target), std::string("text\nwith\0nul", 13));
}

TEST(ReplaceFileAtomically, KeepsThePermissionsOfTheFileItReplaces) {
    TemporaryFolder folder;
    const fs::path target = folder.Path() / "prefs";
    ReplaceFileAtomically(target, std::string_view("one"));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ReplaceFileAtomically(target, std::string_view("two"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileText(target), "two");
}

TEST(ReplaceFileAtomically, MakesANewFilePrivateWhateverTheUmaskAndKeepsAnOldFilesPermissions) {
    struct Case {
        mode_t umask;
        std::optional<mode_t> existing; // the old file's mode; none for a new file
        mode_t expected;
    };
    const Case cases[] = {
        {000, std::nullopt, 0600}, {022, std::nullopt, 0600}, {0777, std::nullopt, 0600},
        {000, 0644, 0644},         {0777, 0640, 0640},        {022, 0000, 0600}, // the owner can read it back
        {022, 0400, 0600},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const fs::path target = folder.Path() / "file";
        if (c.existing) {
            std::ofstream(target) << "old";
            ::chmod(target.c_str(), *c.existing);
        }
        const mode_t mask = ::umask(c.umask);
        ReplaceFileAtomically(target, std::string_view("x"));
        ::umask(mask);
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected) << std::oct << "umask " << c.umask;
    }
}

TEST(ReplaceFileAtomically, FollowsALinkOnlyAsItsPolicySays) {
    // FollowOwn: a link this user made leads to the file replaced in its own folder; the link stays.
    // FollowNone: the link itself is replaced and what it pointed at is untouched.
    for (const LinkPolicy policy : {LinkPolicy::FollowOwn, LinkPolicy::FollowNone}) {
        TemporaryFolder folder;
        fs::create_directory(folder.Path() / "elsewhere");
        const fs::path pointedAt = folder.Path() / "elsewhere" / "real";
        std::ofstream(pointedAt) << "old";
        const fs::path link = folder.Path() / "save.dat";
        fs::create_symlink(pointedAt, link);
        ReplaceFileAtomically(link, std::string_view("new"), policy);
        if (policy == LinkPolicy::FollowOwn) {
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_EQ(ReadFileText(pointedAt), "new");
        } else {
            EXPECT_FALSE(fs::is_symlink(link));
            EXPECT_EQ(ReadFileText(link), "new");
            EXPECT_EQ(ReadFileText(pointedAt), "old");
        }
    }
}

TEST(ReadFileBytes, RefusesAFileLargerThanTheLimitWithoutReadingItAndAPlantedLinkWhenAsked) {
    TemporaryFolder folder;
    // Sparse: 100 GB on paper, nothing on the disk; reading it whole would never end (or fit).
    const fs::path huge = folder.Path() / "huge";
    {
        std::ofstream(huge) << "";
        ASSERT_EQ(::truncate(huge.c_str(), 100LL << 30), 0);
    }
    try {
        ReadFileBytes(huge, 1024);
        ADD_FAILURE() << "a 100 GB file was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Code(), std::errc::file_too_large);
    }
    const fs::path exact = folder.Path() / "exact";
    std::ofstream(exact) << std::string(1024, 'x');
    EXPECT_EQ(ReadFileBytes(exact, 1024).size(), 1024u);

    const fs::path link = folder.Path() / "link";
    fs::create_symlink(exact, link);
    EXPECT_EQ(ReadFileBytes(link, AnySize, LinkPolicy::FollowOwn).size(), 1024u);
    try {
        ReadFileBytes(link, AnySize, LinkPolicy::FollowNone);
        ADD_FAILURE() << "a link was followed";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Code(), std::errc::too_many_symbolic_link_levels);
    }
}

// Limits the size of files this process may write while it lives; writes beyond it fail with EFBIG.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousSignal)(int) = SIG_DFL;
};

struct FailureCase {
    const char* name;
    // Prepares the folder and returns the path to replace; may set `skip` when the failure cannot be
    // provoked.
    std::function<fs::path(const fs::path& folder, std::string& skip)> arrange;
    std::error_code expected;
    bool limitFileSize = false;
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class ReplaceFileAtomicallyFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReplaceFileAtomicallyFailure, LeavesTheOldFileAndNoTemporaryAndSaysWhy) {
    const auto& param = GetParam();
    TemporaryFolder folder;
    std::string skip;
    const fs::path target = param.arrange(folder.Path(), skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const auto namesBefore = NamesIn(folder.Path());
    const std::string oldContent = fs::is_regular_file(target) ? ReadFileText(target) : "";

    const std::vector<std::uint8_t> replacement(64 * 1024, 0x42);
    try {
        std::optional<ScopedFileSizeLimit> limit;
        if (param.limitFileSize)
            limit.emplace(1000);
        ReplaceFileAtomically(target, replacement);
        FAIL() << "expected a FileError";
    } catch (const FileError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.Path(), target);
        EXPECT_EQ(error.Code(), param.expected) << message;
        EXPECT_NE(message.find(target.string()), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(param.expected.value())), std::string::npos) << message;
    }
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(NamesIn(folder.Path()), namesBefore);
    if (fs::is_regular_file(target)) {
        EXPECT_EQ(ReadFileText(target), oldContent);
    }
}

fs::path WithOldFile(const fs::path& folder) {
    const fs::path target = folder / "save.dat";
    std::ofstream(target, std::ios::binary) << "old content";
    return target;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReplaceFileAtomicallyFailure,
    testing::Values(FailureCase{"TargetIsAFolder",
                                [](const fs::path& folder, std::string&) {
                                    fs::create_directory(folder / "save.dat");
                                    std::ofstream(folder / "save.dat" / "inside") << "kept";
                                    return folder / "save.dat";
                                },
                                std::make_error_code(std::errc::is_a_directory)},
                    FailureCase{"WriteFailsPartWay",
                                [](const fs::path& folder, std::string&) { return WithOldFile(folder); },
                                std::make_error_code(std::errc::file_too_large), true},
                    FailureCase{"FolderIsReadOnly",
                                [](const fs::path& folder, std::string& skip) {
                                    const fs::path target = WithOldFile(folder);
                                    ::chmod(folder.c_str(), 0555);
                                    // A privileged process writes into read-only folders; the failure cannot
                                    // happen then.
                                    const fs::path probe = folder / "probe";
                                    if (std::ofstream(probe)) {
                                        fs::remove(probe);
                                        skip = "this process may write into read-only folders";
                                    }
                                    return target;
                                },
                                std::make_error_code(std::errc::permission_denied)},
                    FailureCase{
                        "FolderIsMissing",
                        [](const fs::path& folder, std::string&) { return folder / "gone" / "save.dat"; },
                        std::make_error_code(std::errc::no_such_file_or_directory)},
                    FailureCase{"FolderIsAFile",
                                [](const fs::path& folder, std::string&) {
                                    std::ofstream(folder / "plain") << "file";
                                    return folder / "plain" / "save.dat";
                                },
                                std::make_error_code(std::errc::not_a_directory)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ReadFileBytes, FailsWithThePathAndTheReason) {
    TemporaryFolder folder;
    const struct {
        fs::path path;
        std::error_code expected;
    } cases[] = {
        {folder.Path() / "missing.dat", std::make_error_code(std::errc::no_such_file_or_directory)},
        {folder.Path(), std::make_error_code(std::errc::is_a_directory)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            ReadFileBytes(c.path);
            ADD_FAILURE() << "expected a FileError";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Code(), c.expected);
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos) << error.what();
        }
    }
}

TEST(ReadFileBytes, ReadsFilesThatReportNoSize) {
    const auto bytes = ReadFileBytes("/proc/self/stat");
    EXPECT_FALSE(bytes.empty());
}

} // namespace
} // namespace Engine
