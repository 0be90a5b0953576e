#include "game/utils/web/LoadWWW.hpp"

#include "HttpTestServer.hpp"
#include "ServerProcess.hpp"
#include "WebTestSupport.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/web/HttpClient.hpp"
#include "game/utils/web/NetworkTimeouts.hpp"
#include "tests/game/utils/net/ServerFixture.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

using namespace Tessivar::Utils;
using namespace WebTests;
using Engine::LogLevel;
using Tessivar::TestServers::HttpTestServer;
using Tessivar::TestServers::ServerFixture;
using Tessivar::TestServers::TempFolder;
using Tessivar::TestServers::Transport;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

constexpr float Step = 1.0f / 60;

/// Owns the sequences under test.
struct Loader : Engine::Component {};

/// Keeps every piece it is given, to show that any handler type can take a download.
class PieceCounter : public DownloadHandler {
public:
    void ReceiveData(std::span<const std::uint8_t> data) override {
        ++pieces;
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    void ReceiveContentType(std::string_view type) override { contentType = type; }
    int pieces = 0;
    std::vector<std::uint8_t> bytes;
    std::string contentType;
};

/// A handler that refuses everything.
class Refuser : public DownloadHandler {
public:
    void ReceiveData(std::span<const std::uint8_t>) override { throw std::runtime_error("disk full"); }
};

/// Runs `inner` from the next frame on. The engine's scheduler reads a run it has already freed when a
/// sequence ends within `StartSequence` itself (a failure before the first wait, or a transfer that is
/// done at its first step), so the tests never start one that could.
Engine::Sequence FromTheNextFrame(Engine::Sequence inner) {
    co_await Engine::Wait::Frame();
    co_await std::move(inner);
}

class LoadWWWTest : public ::testing::Test, public ServerFixture<HttpTestServer> {
protected:
    /// Starts the sequence and runs fixed-step frames until it has ended. The transfer moves only inside
    /// frames; the wall-clock bound only keeps a broken transfer from hanging the run.
    void RunToEnd(Engine::Sequence sequence) {
        const auto handle = loader.StartSequence(FromTheNextFrame(std::move(sequence)));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (world.Sequences().IsRunning(handle)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the sequence did not end";
            world.Tick(Step);
            std::this_thread::yield();
        }
    }
    /// The error lines the engine logged for failed sequences.
    std::vector<std::string> Errors() const { return log.Messages(LogLevel::Error); }

    Engine::World world;
    Loader& loader = world.CreateObject("Loader").AddComponent<Loader>();
};

TEST_F(LoadWWWTest, TheTextIsDecodedByTheCharsetOfTheResponseElseAsUtf8) {
    struct Case {
        const char* hex;
        const char* type;
        const char* text;
    };
    const Case cases[] = {
        {"e4", "text/plain; charset=iso-8859-1", "\xC3\xA4"},
        {"c3a4", "text/plain", "\xC3\xA4"},
        {"c3a4", "text/plain; charset=\"UTF-8\"", "\xC3\xA4"},
        {"efbbbfc3a4", "application/xml", "\xC3\xA4"},
        {"6800e400", "text/plain; charset=utf-16le", "h\xC3\xA4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::optional<std::string> got;
        RunToEnd(LoadWWW(server.Url(std::string("/bytes?hex=") + c.hex + "&type=" + QueryValue(c.type)),
                         [&](const std::string& text) { got = text; }));
        EXPECT_EQ(got, c.text);
    }
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(LoadWWWTest, TheMethodBodyAndHeadersOfTheWebDataAreSentAndADefaultOneIsAPlainGet) {
    struct Case {
        const char* name;
        std::optional<WebData> webData;
        const char* method;
        std::string body;
        std::vector<std::string> contentLength;
    };
    const Case cases[] = {
        {"default", std::nullopt, "GET", "", {}},
        {"put with body",
         WebData("PUT", Bytes("<a/>"), {{"X-Trace", "7"}, {"Content-Type", "application/xml"}}),
         "PUT",
         "<a/>",
         {"4"}},
        {"post with body", WebData("POST", Bytes("k=v")), "POST", "k=v", {"3"}},
        {"post without body", WebData("POST"), "POST", "", {"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> got;
        auto onText = [&](const std::string& text) {
            got = text;
        };
        RunToEnd(c.webData ? LoadWWW(server.Url("/echo"), *c.webData, onText)
                           : LoadWWW(server.Url("/echo"), onText));
        ASSERT_TRUE(got);
        const Echo echo = Echo::Parse(*got);
        EXPECT_EQ(echo.method, c.method);
        EXPECT_EQ(echo.bodyHex, Hex(c.body));
        EXPECT_EQ(echo.Header("Content-Length"), c.contentLength);
        if (c.webData) {
            for (const auto& [name, value] : c.webData->Headers())
                EXPECT_THAT(echo.Header(name), ElementsAre(value));
        }
        if (!c.webData || !c.webData->Headers().contains("Content-Type")) {
            EXPECT_THAT(echo.Header("Content-Type"), IsEmpty()) << "no content type is invented";
        }
    }
}

// Some servers refuse a POST that does not say how long its body is (411 Length Required).
TEST_F(LoadWWWTest, APostWithoutDataSaysItsBodyIsEmpty) {
    std::optional<std::string> got;
    RunToEnd(LoadWWW(server.Url("/require-length"), WebData("POST"),
                     [&](const std::string& text) { got = text; }));
    ASSERT_TRUE(got) << ::testing::PrintToString(Errors());
    const Echo echo = Echo::Parse(*got);
    EXPECT_EQ(echo.method, "POST");
    EXPECT_THAT(echo.Header("Content-Length"), ElementsAre("0"));
    EXPECT_EQ(echo.bodyHex, "");
}

// The engine's web request has no time limit; the other clients' limits are scaled down a hundredfold
// here (1 s for a response, 3 s for a read), and neither a late answer nor a long body ends the download.
TEST_F(LoadWWWTest, ASlowDownloadHasNoTimeLimit) {
    ScopedNetworkTimeScale scale(0.01);
    std::optional<std::string> got;
    RunToEnd(LoadWWW(server.Url("/slow?wait=1.5&bytes=3000&pieces=6&every=0.5"),
                     [&](const std::string& text) { got = text; }));
    EXPECT_EQ(got, std::string(3000, 'x'));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LoadWWWTest, AnyDownloadHandlerGetsTheBodyAndIsHandedBackReadable) {
    auto handler = std::make_shared<PieceCounter>();
    std::shared_ptr<PieceCounter> handedBack;
    RunToEnd(LoadWWW<PieceCounter>(server.Url("/bytes?hex=0001ff&type=application/x-test"), handler,
                                   [&](std::shared_ptr<PieceCounter> received) { handedBack = received; }));
    EXPECT_EQ(handedBack, handler);
    EXPECT_EQ(handler->bytes, (std::vector<std::uint8_t>{0x00, 0x01, 0xFF}));
    EXPECT_GE(handler->pieces, 1);
    EXPECT_EQ(handler->contentType, "application/x-test");

    auto buffer = std::make_shared<DownloadHandlerBuffer>();
    bool called = false;
    RunToEnd(LoadWWW<DownloadHandlerBuffer>(
        server.Url("/status/200?body=ok"), buffer, WebData("GET"),
        [&](std::shared_ptr<DownloadHandlerBuffer> received) { called = received->Text() == "ok"; }));
    EXPECT_TRUE(called);
}

TEST_F(LoadWWWTest, ARequestThatFailsEndsTheSequenceWithTheReasonAndNeverCallsBack) {
    std::string gone;
    {
        HttpTestServer stopped;
        gone = stopped.Url("/echo");
    }
    struct Case {
        std::string url;
        std::string failure;
    };
    const Case cases[] = {
        {server.Url("/status/404"),
         "Can't load " + server.Url("/status/404") + " b/c HTTP/1.1 404 Not Found"},
        {server.Url("/status/503?reason=Busy"),
         "Can't load " + server.Url("/status/503?reason=Busy") + " b/c HTTP/1.1 503 Busy"},
        {gone, "Can't load " + gone + " b/c Failed to connect"},
        {"not a url", "Invalid URL not a url"},
        {"ftp://127.0.0.1/x", "Invalid URL ftp://127.0.0.1/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        log.Clear();
        bool called = false;
        RunToEnd(LoadWWW(c.url, [&](const std::string&) { called = true; }));
        EXPECT_FALSE(called);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors()[0], HasSubstr(c.failure));
    }
}

TEST_F(LoadWWWTest, AHandlerThatRefusesTheDataOrAHeaderThatIsRefusedFailsTheSequence) {
    bool called = false;
    RunToEnd(LoadWWW<Refuser>(server.Url("/status/200?body=x"), std::make_shared<Refuser>(),
                              [&](std::shared_ptr<Refuser>) { called = true; }));
    RunToEnd(LoadWWW(server.Url("/echo"), WebData("GET", {}, {{"X-A", "1\r\nX-B: 2"}}),
                     [&](const std::string&) { called = true; }));
    RunToEnd(LoadWWW<DownloadHandlerBuffer>(server.Url("/echo"), nullptr,
                                            [&](std::shared_ptr<DownloadHandlerBuffer>) { called = true; }));
    EXPECT_FALSE(called);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("b/c the download handler failed: disk full"));
    EXPECT_THAT(errors[1], HasSubstr("headers"));
    EXPECT_THAT(errors[2], HasSubstr("downloadHandler"));
}

TEST_F(LoadWWWTest, TheXmlMembersPassTheParsedDocumentAndTextThatDoesNotParseFailsTheSequence) {
    struct Case {
        const char* xml;
        const char* root; // nullptr: does not parse
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><level name=\"one\"><spawn/></level>", "level"},
        {"\xEF\xBB\xBF<level name=\"one\"/>", "level"},
        {"<level name=\"one\">", nullptr},
        {"<a/><b/>", nullptr},
        {"", nullptr},
        {"<a/> trailing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        log.Clear();
        const std::string url = server.Url("/bytes?hex=" + Hex(c.xml) + "&type=application/xml");
        std::vector<std::string> roots;
        auto onDocument = [&](pugi::xml_document& document) {
            roots.push_back(document.document_element().name());
            EXPECT_STREQ(document.document_element().attribute("name").value(), "one");
        };
        RunToEnd(LoadWWW(url, onDocument));
        RunToEnd(LoadWWW(url, WebData(), onDocument));
        if (c.root) {
            EXPECT_THAT(roots, ElementsAre(c.root, c.root));
            EXPECT_THAT(Errors(), IsEmpty());
        } else {
            EXPECT_THAT(roots, IsEmpty());
            ASSERT_EQ(Errors().size(), 2u);
            EXPECT_THAT(Errors()[0], HasSubstr("XML does not parse"));
        }
    }
}

TEST_F(LoadWWWTest, AFailureInsideTheCallbackEndsTheSequenceAndIsLogged) {
    RunToEnd(LoadWWW(server.Url("/status/200?body=x"),
                     [](const std::string&) { throw std::runtime_error("the callback broke"); }));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("the callback broke"));
}

TEST_F(LoadWWWTest, NothingIsRequestedUntilTheSequenceRuns) {
    bool called = false;
    Engine::Sequence pending = LoadWWW(server.Url("/echo"), [&](const std::string&) { called = true; });
    for (int i = 0; i < 10; ++i)
        world.Tick(Step);
    EXPECT_EQ(HttpGet(server.Url("/count"), std::nullopt), "0");
    RunToEnd(std::move(pending));
    EXPECT_TRUE(called);
    EXPECT_EQ(HttpGet(server.Url("/count"), std::nullopt), "1");
}

TEST_F(LoadWWWTest, ATransferInProgressNeverHoldsAFrameAndStopsWithItsSequence) {
    bool called = false;
    const auto handle =
        loader.StartSequence(LoadWWW(server.Url("/hold"), [&](const std::string&) { called = true; }));
    // The server has sent part of the body and waits; frames go on regardless.
    for (int i = 0; i < 120; ++i)
        world.Tick(Step);
    EXPECT_TRUE(world.Sequences().IsRunning(handle));
    EXPECT_FALSE(called);
    loader.StopSequence(handle);
    world.Tick(Step);
    EXPECT_FALSE(world.Sequences().IsRunning(handle));
    EXPECT_FALSE(called);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(LoadWWWTest, HttpsWorksAgainstTheTrustedTestAuthority) {
    HttpTestServer secure(Transport::Tls);
    std::optional<std::string> got;
    RunToEnd(LoadWWW(secure.Url("/status/200?body=secure"), [&](const std::string& text) { got = text; }));
    EXPECT_EQ(got, "secure");
}

/// Streaming assets live in a temporary content folder.
class StreamingAssetTest : public LoadWWWTest {
protected:
    void Write(const fs::path& relative, std::string_view text) {
        const fs::path file = streaming / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    TempFolder content{"elements content"}; // a space, which a URL must escape
    Engine::ScopedContentFolder contentChoice{content.Path()};
    fs::path streaming = content.Path() / "streaming";
};

TEST_F(StreamingAssetTest, TheAddressIsTheStreamingFolderJoinedWithThePathAfterFileSlashes) {
    const std::string folder = Engine::Folders::StreamingAssetsPath().string();
    auto escaped = [](std::string text) {
        for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at))
            text.replace(at, 1, "%20");
        return text;
    };
    const std::pair<std::string, std::string> cases[] = {
        {"levels/one.xml", "file:///" + escaped(folder) + "/levels/one.xml"},
        {"one.xml", "file:///" + escaped(folder) + "/one.xml"},
        {"/etc/other.xml", "file:////etc/other.xml"},
        {"a#b?.xml", "file:///" + escaped(folder) + "/a%23b%3F.xml"},
    };
    for (const auto& [path, url] : cases)
        EXPECT_EQ(StreamingAssetUrl(path), url) << path;
}

TEST_F(StreamingAssetTest, AnAssetIsReadFromTheStreamingFolderAndParsed) {
    Write("levels/one.xml", "<level name=\"one\"/>");
    Write("odd #name.xml", "<level name=\"odd\"/>");
    std::vector<std::string> names;
    auto onDocument = [&](pugi::xml_document& document) {
        names.push_back(document.document_element().attribute("name").value());
    };
    RunToEnd(LoadStreamingAssetWWW("levels/one.xml", onDocument));
    RunToEnd(LoadStreamingAssetWWW("odd #name.xml", onDocument));
    RunToEnd(LoadStreamingAssetWWW((streaming / "levels" / "one.xml").string(), onDocument));
    EXPECT_THAT(names, ElementsAre("one", "odd", "one"));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(StreamingAssetTest, AMissingOrBrokenAssetEndsTheSequenceWithoutACallback) {
    Write("broken.xml", "<level");
    bool called = false;
    RunToEnd(LoadStreamingAssetWWW("missing.xml", [&](pugi::xml_document&) { called = true; }));
    RunToEnd(LoadStreamingAssetWWW("broken.xml", [&](pugi::xml_document&) { called = true; }));
    EXPECT_FALSE(called);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("Can't load " + StreamingAssetUrl("missing.xml") + " b/c "));
    EXPECT_THAT(errors[1], HasSubstr("XML does not parse"));
}

} // namespace
