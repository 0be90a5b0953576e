#include "game/utils/ftp/FtpOperations.hpp"

#include "FtpTestSupport.hpp"
#include "TestCertificates.hpp"
#include "engine/core/Log.hpp"
#include "game/utils/ftp/SendFileToFtp.hpp"
#include "game/utils/web/NetworkTimeouts.hpp"
#include "game/utils/web/TrustedCertificates.hpp"
#include "game/utils/web/WebErrors.hpp"
#include "tests/game/utils/net/ServerFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using namespace FtpTests;
using Engine::LogLevel;
using Tessivar::TestServers::FtpTestServer;
using Tessivar::TestServers::TestCertificates;
using Tessivar::TestServers::Transport;
using Tessivar::TestServers::TransportTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace fs = std::filesystem;

namespace {

const char* User = FtpTestServer::User;
const char* Password = FtpTestServer::Password;
// A file that takes 3 s to go through the throttled server, most of it after the client's last write, as the
// socket buffers on loopback hold more than 200 kB.
constexpr int ThrottledRate = 100'000;
constexpr std::size_t ThrottledSize = 300'000;

/// The operations against a plain server and against one that requires explicit TLS.
class FtpOperationsTest : public TransportTest<FtpTestServer> {
protected:
    bool Ssl() const { return GetParam() == Transport::Tls; }
};

TEST_P(FtpOperationsTest, MakingANewFolderSendsMkdInItsParentOnOneConnectionClosedWithQuit) {
    fs::create_directories(server.Root() / "parent");
    EXPECT_TRUE(FtpMakeDirectory(server.Url("/parent/fresh"), User, Password, Ssl()));
    EXPECT_TRUE(fs::is_directory(server.Root() / "parent" / "fresh"));
    EXPECT_THAT(log.Lines(), IsEmpty());
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const auto& commands = sessions[0].commands;
    EXPECT_THAT(commands, ::testing::Contains("CWD parent"));
    EXPECT_THAT(commands, ::testing::Contains("MKD fresh"));
    EXPECT_THAT(commands, ::testing::Contains("PASS ***"));
    EXPECT_EQ(commands.back(), "QUIT");
    if (Ssl()) {
        EXPECT_EQ(commands.front(), "AUTH TLS");
        EXPECT_THAT(commands, ::testing::IsSupersetOf({"PBSZ 0", "PROT P"}));
    }
}

TEST_P(FtpOperationsTest, MakingAFolderThatExistsFailsWithAWarningThatStartsWithTheUrl) {
    fs::create_directories(server.Root() / "old");
    const std::string url = server.Url("/old");
    EXPECT_FALSE(FtpMakeDirectory(url, User, Password, Ssl()));
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], StartsWith(url + ": "));
    EXPECT_THAT(warnings[0], HasSubstr("550"));
    EXPECT_EQ(server.Sessions().back().commands.back(), "QUIT");
}

TEST_P(FtpOperationsTest, AMkdReplyOtherThan257IsLoggedAsInformationAndIsNoSuccess) {
    const std::string url = server.Url("/quirk-250");
    EXPECT_FALSE(FtpMakeDirectory(url, User, Password, Ssl()));
    EXPECT_THAT(log.Messages(LogLevel::Info), ElementsAre(url + ": FileActionOK, Folder made another way."));
    EXPECT_THAT(log.Messages(LogLevel::Warning), IsEmpty());
}

TEST_P(FtpOperationsTest, ListingAFolderGivesItsEntriesAsSentWhetherOrNotTheUrlEndsWithASlash) {
    for (const char* name : {"b.txt", "a.txt", "with space.txt", " lead"})
        WriteFile(server.Root() / "folder" / name, "x");
    fs::create_directories(server.Root() / "folder" / "sub");
    for (const char* path : {"/folder", "/folder/"}) {
        SCOPED_TRACE(path);
        EXPECT_THAT(FtpListDirectory(server.Url(path), User, Password, Ssl()),
                    ElementsAre(" lead", "a.txt", "b.txt", "sub", "with space.txt"));
    }
    EXPECT_THAT(log.Lines(), IsEmpty());
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(Operation(sessions[0]), "NLST folder");
    EXPECT_EQ(Operation(sessions[1]), "NLST");
    EXPECT_THAT(sessions[1].commands, ::testing::Contains("CWD folder"));
    for (const auto& session : sessions)
        EXPECT_EQ(session.commands.back(), "QUIT");
}

TEST_P(FtpOperationsTest, ListingAFileGivesItsName) {
    WriteFile(server.Root() / "d" / "f.txt", "x");
    EXPECT_THAT(FtpListDirectory(server.Url("/d/f.txt"), User, Password, Ssl()), ElementsAre("f.txt"));
}

TEST_P(FtpOperationsTest, ListingAMissingFolderGivesAnEmptyListAndAWarning) {
    const std::string url = server.Url("/missing");
    EXPECT_THAT(FtpListDirectory(url, User, Password, Ssl()), IsEmpty());
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], StartsWith(url + ": "));
    EXPECT_THAT(warnings[0], HasSubstr("550"));
}

TEST_P(FtpOperationsTest, AListingThatDoesNotOpenTheDataConnectionIsLoggedAsInformation) {
    const std::string url = server.Url("/quirk-450");
    EXPECT_THAT(FtpListDirectory(url, User, Password, Ssl()), IsEmpty());
    EXPECT_THAT(log.Messages(LogLevel::Info),
                ElementsAre(url + ": ActionNotTakenFileUnavailableOrBusy, No files found."));
    EXPECT_THAT(log.Messages(LogLevel::Warning), IsEmpty());
}

TEST_P(FtpOperationsTest, UploadingStoresEveryByteInBinaryAndEndsWithQuit) {
    fs::create_directories(server.Root() / "in");
    const auto data = AwkwardBytes();
    EXPECT_TRUE(FtpUploadFile(server.Url("/in/f.bin"), User, Password, data, Ssl()));
    EXPECT_EQ(ReadFile(server.Root() / "in" / "f.bin"), data);
    EXPECT_THAT(log.Lines(), IsEmpty());
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const auto& commands = sessions[0].commands;
    EXPECT_THAT(commands, ::testing::Contains("TYPE I"));
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2], "STOR f.bin");
    EXPECT_EQ(commands.back(), "QUIT");
}

TEST_P(FtpOperationsTest, UploadingNothingMakesAnEmptyFile) {
    EXPECT_TRUE(FtpUploadFile(server.Url("/empty.bin"), User, Password, {}, Ssl()));
    EXPECT_TRUE(fs::exists(server.Root() / "empty.bin"));
    EXPECT_EQ(fs::file_size(server.Root() / "empty.bin"), 0u);
}

TEST_P(FtpOperationsTest, AWrongPasswordFailsWithAWarningThatDoesNotShowIt) {
    const std::string url = server.Url("/x");
    EXPECT_FALSE(FtpMakeDirectory(url, User, "not-the-secret", Ssl()));
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], StartsWith(url + ": "));
    EXPECT_THAT(warnings[0], HasSubstr("530"));
    EXPECT_THAT(warnings[0], ::testing::Not(HasSubstr("not-the-secret")));
}

TEST_P(FtpOperationsTest, CredentialsInTheUrlAreNeitherUsedNorLogged) {
    const std::string port =
        std::to_string(std::stoi(server.Url("").substr(std::string("ftp://127.0.0.1:").size())));
    const std::string withUser = "ftp://intruder:hunter2@127.0.0.1:" + port + "/missing";
    EXPECT_THAT(FtpListDirectory(withUser, User, Password, Ssl()), IsEmpty());
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], StartsWith("ftp://intruder@127.0.0.1:" + port + "/missing: "));
    EXPECT_THAT(warnings[0], ::testing::Not(HasSubstr("hunter2")));
    EXPECT_THAT(server.Sessions().at(0).commands, ::testing::Contains(std::string("USER ") + User));
}

TEST_P(FtpOperationsTest, NamesWithLineBreaksAreNeverSent) {
    const std::string url = server.Url("/a%0D%0ADELE%20victim");
    WriteFile(server.Root() / "victim", "keep");
    EXPECT_FALSE(FtpMakeDirectory(url, User, Password, Ssl()));
    EXPECT_THAT(FtpListDirectory(url, User, Password, Ssl()), IsEmpty());
    EXPECT_FALSE(FtpUploadFile(url, User, Password, Bytes("x"), Ssl()));
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 3u);
    EXPECT_THAT(server.Sessions(), IsEmpty());
    EXPECT_TRUE(fs::exists(server.Root() / "victim"));
}

INSTANTIATE_TEST_SUITE_P(Transports, FtpOperationsTest, ::testing::Values(Transport::Plain, Transport::Tls),
                         [](const auto& param) { return param.param == Transport::Tls ? "Tls" : "Plain"; });

TEST(FtpUploadTest, AQuitReplyOtherThan221IsLoggedAsInformationAndIsNoSuccessThoughTheFileIsStored) {
    FtpTestServer server(Transport::Plain, {.quitReply = "200 Bye anyway."});
    Engine::CaptureLog log;
    const std::string url = server.Url("/f.txt");
    EXPECT_FALSE(FtpUploadFile(url, User, Password, Bytes("body"), false));
    EXPECT_THAT(log.Messages(LogLevel::Info), ElementsAre(url + ": CommandOK, Bye anyway."));
    EXPECT_EQ(ReadFile(server.Root() / "f.txt"), Bytes("body"));
}

// Limits scaled down fiftyfold: 2 s for a reply, 6 s for a transfer to stand still. A slow server takes the
// file in long after the client wrote the last byte into the socket, and only then replies 226.
TEST(FtpUploadTest, AnUploadStillDrainingIntoASlowServerIsNotCutByTheReplyLimit) {
    FtpTestServer server(Transport::Plain, {.throttleBytesPerSecond = ThrottledRate});
    Engine::CaptureLog log;
    ScopedNetworkTimeScale scale(0.02);
    const std::vector<std::uint8_t> data(ThrottledSize, 'u');
    EXPECT_TRUE(FtpUploadFile(server.Url("/big.bin"), User, Password, data, false))
        << ::testing::PrintToString(log.Messages(LogLevel::Warning));
    EXPECT_EQ(ReadFile(server.Root() / "big.bin").size(), data.size());
}

// Only the reply after a transfer may wait as long as a transfer may stand still: the change into the folder
// before a listing keeps the reply limit (scaled down fiftyfold to 2 s; the server answers after 5 s, within
// the transfer's 6 s).
TEST(FtpFailureTest, AReplyBeforeATransferKeepsTheShorterLimit) {
    FtpTestServer server;
    std::filesystem::create_directories(server.Root() / "quirk-slow");
    Engine::CaptureLog log;
    ScopedNetworkTimeScale scale(0.02);
    const std::string url = server.Url("/quirk-slow/");
    EXPECT_THAT(FtpListDirectory(url, User, Password, false), IsEmpty());
    EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre(url + ": no reply to CWD came within 2 s"));
}

// A line break would end the log-in command early and let the rest run as commands of its own.
TEST(FtpCredentialsTest, ALineBreakOrNulInAUserNameOrPasswordIsRefusedBeforeConnecting) {
    FtpTestServer server;
    Engine::CaptureLog log;
    const std::string user = User;
    const std::string password = Password;
    const struct Case {
        std::string user;
        std::string password;
        const char* warning;
    } cases[] = {
        {user + "\r\nPASS " + password + "\r\nMKD injected", password,
         "the user name holds a line break or NUL"},
        {user, password + "\r\nMKD injected", "the password holds a line break or NUL"},
        {user, password + "\nMKD injected", "the password holds a line break or NUL"},
        {user + std::string("\0MKD injected", 13), password, "the user name holds a line break or NUL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        log.Clear();
        EXPECT_FALSE(FtpMakeDirectory(server.Url("/made"), c.user, c.password, false));
        EXPECT_THAT(FtpListDirectory(server.Url("/"), c.user, c.password, false), IsEmpty());
        EXPECT_FALSE(FtpUploadFile(server.Url("/f.txt"), c.user, c.password, Bytes("x"), false));
        EXPECT_FALSE(SendFileToFtp(server.Url("/"), c.user, c.password, "d/f.txt", Bytes("x"), true, false));
        EXPECT_THAT(log.Messages(LogLevel::Warning),
                    ElementsAre(server.Url("/made: ") + c.warning, server.Url("/: ") + c.warning,
                                server.Url("/f.txt: ") + c.warning, server.Url("/: ") + c.warning));
        for (const auto& line : log.Lines())
            EXPECT_THAT(line.message, ::testing::Not(HasSubstr("injected")));
    }
    EXPECT_THAT(server.Sessions(), IsEmpty());
    EXPECT_FALSE(fs::exists(server.Root() / "injected"));
}

TEST(FtpFailureTest, AServerThatEndsTheSessionWith421SaysSoAndNotThatTimeRanOut) {
    FtpTestServer server;
    Engine::CaptureLog log;
    const std::string url = server.Url("/quirk-421");
    EXPECT_FALSE(FtpMakeDirectory(url, User, Password, false));
    EXPECT_THAT(log.Messages(LogLevel::Warning),
                ElementsAre(url + ": the server ended the session (the server replied 421 Closing now.)"));
}

struct SecurityCase {
    const char* name;
    Transport server;
    bool enableSsl;
    bool trustTestCa;
    const char* warningPart;
};

class FtpSecurityTest : public ::testing::TestWithParam<SecurityCase> {};

TEST_P(FtpSecurityTest, AMismatchOfTransportOrAnUntrustedCertificateFailsEveryOperationWithAWarning) {
    const SecurityCase& c = GetParam();
    const auto& certificates = TestCertificates::Shared();
    ScopedTrustedCertificates trust(c.trustTestCa ? certificates.CaFile() : certificates.OtherCaFile());
    FtpTestServer server(c.server);
    fs::create_directories(server.Root() / "d");
    Engine::CaptureLog log;
    EXPECT_FALSE(FtpMakeDirectory(server.Url("/new"), User, Password, c.enableSsl));
    EXPECT_THAT(FtpListDirectory(server.Url("/d/"), User, Password, c.enableSsl), IsEmpty());
    EXPECT_FALSE(FtpUploadFile(server.Url("/d/f.txt"), User, Password, Bytes("x"), c.enableSsl));
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    for (const auto& warning : warnings)
        EXPECT_THAT(warning, HasSubstr(c.warningPart));
    EXPECT_FALSE(fs::exists(server.Root() / "new"));
    EXPECT_FALSE(fs::exists(server.Root() / "d" / "f.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FtpSecurityTest,
    ::testing::Values(
        SecurityCase{"TlsAskedOfAPlainServer", Transport::Plain, true, true, "AUTH"},
        SecurityCase{"PlainAgainstATlsOnlyServer", Transport::Tls, false, true, "550"},
        SecurityCase{"CertificateOfAnotherAuthority", Transport::Tls, true, false, "certificate"},
        SecurityCase{"CertificateForAnotherHost", Transport::TlsForAnotherHost, true, true, "host name"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FtpFailureTest, AServerThatIsGoneGivesWarningsForEveryOperation) {
    std::string url;
    {
        FtpTestServer server;
        url = server.Url("/d/f.txt");
    }
    Engine::CaptureLog log;
    EXPECT_FALSE(FtpMakeDirectory(url, User, Password, false));
    EXPECT_THAT(FtpListDirectory(url, User, Password, false), IsEmpty());
    EXPECT_FALSE(FtpUploadFile(url, User, Password, Bytes("x"), false));
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    for (const auto& warning : warnings)
        EXPECT_THAT(warning, StartsWith(url + ": "));
}

TEST(FtpAddressTest, AnAddressThatIsNotAnAbsoluteFtpUrlIsThrownToTheCaller) {
    Engine::CaptureLog log;
    for (const char* url : {"", "127.0.0.1/x", "http://127.0.0.1/x", "sftp://127.0.0.1/x", "ftp://",
                            "ftp://127.0.0.1/x?y", "ftp://127.0.0.1/x#z"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(FtpMakeDirectory(url, User, Password, false), InvalidUrlError);
        EXPECT_THROW(FtpListDirectory(url, User, Password, false), InvalidUrlError);
        EXPECT_THROW(FtpUploadFile(url, User, Password, Bytes("x"), false), InvalidUrlError);
    }
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST(FtpAddressTest, AnAddressGoodButForASpaceFailsTheCallWithAWarning) {
    FtpTestServer server;
    Engine::CaptureLog log;
    const std::string url = server.Url("/a b");
    const std::string warning = url + ": the address holds a space, which must be written as %20";
    EXPECT_FALSE(FtpMakeDirectory(url, User, Password, false));
    EXPECT_THAT(FtpListDirectory(url, User, Password, false), IsEmpty());
    EXPECT_FALSE(FtpUploadFile(url, User, Password, Bytes("x"), false));
    EXPECT_FALSE(SendFileToFtp(url, User, Password, "f.txt", Bytes("x"), true, false));
    EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre(warning, warning, warning, warning));
    EXPECT_THAT(server.Sessions(), IsEmpty());
}

} // namespace
