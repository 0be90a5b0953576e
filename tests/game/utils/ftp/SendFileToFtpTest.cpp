#include "game/utils/ftp/SendFileToFtp.hpp"

#include "FtpTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "game/utils/web/WebErrors.hpp"
#include "tests/game/utils/net/ServerFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using namespace FtpTests;
using Engine::LogLevel;
using Tessivar::TestServers::FtpTestServer;
using Tessivar::TestServers::Transport;
using Tessivar::TestServers::TransportTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace fs = std::filesystem;

namespace {

const char* User = FtpTestServer::User;
const char* Password = FtpTestServer::Password;

class SendFileToFtpTest : public TransportTest<FtpTestServer> {
protected:
    bool Send(const std::string& base, const std::string& path, std::string_view data, bool forceReplace) {
        return SendFileToFtp(server.Url(base), User, Password, path, Bytes(data), forceReplace,
                             GetParam() == Transport::Tls);
    }
};

TEST_P(SendFileToFtpTest, TwoMissingLevelsAreMadeOneByOneInSixConnections) {
    EXPECT_TRUE(Send("/", "a/b/f.txt", "payload", false));
    EXPECT_EQ(ReadFile(server.Root() / "a" / "b" / "f.txt"), Bytes("payload"));
    const auto sessions = server.Sessions();
    EXPECT_THAT(Operations(sessions),
                ElementsAre("NLST", "MKD a", "NLST", "MKD b", "NLST f.txt", "STOR f.txt"));
    ASSERT_EQ(sessions.size(), 6u);
    EXPECT_THAT(sessions[3].commands, ::testing::Contains("CWD a"));
    EXPECT_THAT(sessions[5].commands, ::testing::IsSupersetOf({"CWD a", "CWD b"}));
    for (const auto& session : sessions)
        EXPECT_EQ(session.commands.back(), "QUIT");
    // Only the look for the file itself, which is not there yet, fails on the way.
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], StartsWith(server.Url("/a/b/f.txt") + ": "));
}

TEST_P(SendFileToFtpTest, FoldersThatExistAreFoundInTheirParentsListingAndNotMadeAgain) {
    fs::create_directories(server.Root() / "a" / "b");
    WriteFile(server.Root() / "a" / "b" / "other.txt", "x");
    EXPECT_TRUE(Send("/", "a/b/g.txt", "second", false));
    EXPECT_EQ(ReadFile(server.Root() / "a" / "b" / "g.txt"), Bytes("second"));
    EXPECT_THAT(Operations(server.Sessions()), ElementsAre("NLST", "NLST", "NLST g.txt", "STOR g.txt"));
}

TEST_P(SendFileToFtpTest, AFileThatIsListedIsSkippedUnlessReplacingIsForced) {
    struct Case {
        bool forceReplace;
        const char* content;
        std::vector<std::string> operations;
        std::vector<std::string> information;
    };
    const Case cases[] = {
        {false, "old", {"NLST f.txt"}, {"File d/f.txt already exist. Skip"}},
        {true, "new", {"STOR f.txt"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forceReplace);
        FtpTestServer fresh(GetParam());
        WriteFile(fresh.Root() / "d" / "f.txt", "old");
        log.Clear();
        EXPECT_TRUE(SendFileToFtp(fresh.Url("/"), User, Password, "d/f.txt", Bytes("new"), c.forceReplace,
                                  GetParam() == Transport::Tls));
        EXPECT_EQ(ReadFile(fresh.Root() / "d" / "f.txt"), Bytes(c.content));
        auto operations = Operations(fresh.Sessions());
        operations.erase(operations.begin()); // the look for folder d, which is there
        EXPECT_EQ(operations, c.operations);
        EXPECT_EQ(log.Messages(LogLevel::Info), c.information);
        EXPECT_THAT(log.Messages(LogLevel::Warning), IsEmpty());
    }
}

TEST_P(SendFileToFtpTest, APathWithoutAFileNameSendsNothing) {
    for (const char* path : {"", "a/", "a/b/", "/"}) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_FALSE(Send("/", path, "x", false));
        EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"File path not set"});
    }
    EXPECT_THAT(server.Sessions(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Transports, SendFileToFtpTest, ::testing::Values(Transport::Plain, Transport::Tls),
                         [](const auto& param) { return param.param == Transport::Tls ? "Tls" : "Plain"; });

struct PathCase {
    const char* name;
    const char* path;
    /// Where the file lands, below the server's root.
    const char* stored;
    std::vector<std::string> operations;
};

class SendFileToFtpPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SendFileToFtpPathTest, ThePathIsResolvedAgainstTheBaseAndItsFoldersAreMadeWhereTheFileGoes) {
    const PathCase& c = GetParam();
    FtpTestServer server;
    fs::create_directories(server.Root() / "base");
    Engine::CaptureLog log;
    EXPECT_TRUE(SendFileToFtp(server.Url("/base/"), User, Password, c.path, Bytes("content"), false, false));
    EXPECT_EQ(ReadFile(server.Root() / c.stored), Bytes("content"));
    EXPECT_EQ(Operations(server.Sessions()), c.operations);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SendFileToFtpPathTest,
    ::testing::Values(
        PathCase{"NoFolder", "f.txt", "base/f.txt", {"NLST f.txt", "STOR f.txt"}},
        PathCase{"ThisFolder", "./f.txt", "base/f.txt", {"NLST f.txt", "STOR f.txt"}},
        PathCase{"Rooted", "/top/f.txt", "top/f.txt", {"NLST", "MKD top", "NLST f.txt", "STOR f.txt"}},
        PathCase{"ParentFolder", "../up/f.txt", "up/f.txt", {"NLST", "MKD up", "NLST f.txt", "STOR f.txt"}},
        PathCase{"CharactersThatMeanSomethingInAUrl",
                 "odd dir/a?b#c%20.txt",
                 "base/odd dir/a?b#c%20.txt",
                 {"NLST", "MKD odd dir", "NLST a?b#c%20.txt", "STOR a?b#c%20.txt"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SendFileToFtpFailureTest, AFolderThatCanBeNeitherFoundNorMadeStopsBeforeTheUpload) {
    struct Case {
        const char* path;
        LogLevel level;
    };
    // One server refuses to make the folder in its own way; a line break in a name is refused here.
    const Case cases[] = {{"quirk-250/f.txt", LogLevel::Info}, {"bad\r\nname/f.txt", LogLevel::Warning}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FtpTestServer server;
        Engine::CaptureLog log;
        EXPECT_FALSE(SendFileToFtp(server.Url("/"), User, Password, c.path, Bytes("x"), true, false));
        EXPECT_EQ(log.Messages(c.level).size(), 1u);
        EXPECT_EQ(log.Lines().size(), 1u) << "only the inner operation logs";
        for (const auto& session : server.Sessions())
            EXPECT_NE(Operation(session).substr(0, 4), "STOR");
    }
}

TEST(SendFileToFtpFailureTest, ABaseThatIsNotAnFtpAddressIsThrownToTheCaller) {
    for (const char* url : {"http://127.0.0.1/", "127.0.0.1/", "ftp://127.0.0.1/?q"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(SendFileToFtp(url, User, Password, "f.txt", Bytes("x"), false, false), InvalidUrlError);
    }
}

// Some servers leave names beginning with "." out of a listing without an argument, though they change into
// such a folder and list it by name.
TEST(SendFileToFtpHiddenFolderTest, AFolderThatTheListingHidesIsFoundAndUsedOnEveryCall) {
    FtpTestServer server(Transport::Plain, {.hideDotNames = true});
    fs::create_directories(server.Root() / ".cache");
    WriteFile(server.Root() / ".note", "a hidden file, not a folder");
    Engine::CaptureLog log;
    for (const char* data : {"first", "second"}) {
        SCOPED_TRACE(data);
        EXPECT_TRUE(SendFileToFtp(server.Url("/"), User, Password, ".cache/f.txt", Bytes(data), true, false));
        EXPECT_EQ(ReadFile(server.Root() / ".cache" / "f.txt"), Bytes(data));
    }
    EXPECT_TRUE(SendFileToFtp(server.Url("/"), User, Password, ".cache/f.txt", Bytes("third"), false, false));
    EXPECT_EQ(ReadFile(server.Root() / ".cache" / "f.txt"), Bytes("second")) << "kept, as it is there";
    // A hidden name that is no folder still cannot be gone through.
    EXPECT_FALSE(SendFileToFtp(server.Url("/"), User, Password, ".note/f.txt", Bytes("x"), true, false));
    EXPECT_EQ(ReadFile(server.Root() / ".note"), Bytes("a hidden file, not a folder"));
}

} // namespace
