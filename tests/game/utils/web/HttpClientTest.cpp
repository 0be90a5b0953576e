#include "game/utils/web/HttpClient.hpp"

#include "HttpTestServer.hpp"
#include "TestCertificates.hpp"
#include "WebTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/web/NetworkTimeouts.hpp"
#include "game/utils/web/TrustedCertificates.hpp"
#include "game/utils/web/WebErrors.hpp"
#include "tests/game/utils/net/ServerFixture.hpp"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using namespace WebTests;
using Engine::LogLevel;
using Tessivar::TestServers::HttpTestServer;
using Tessivar::TestServers::TestCertificates;
using Tessivar::TestServers::Transport;
using Tessivar::TestServers::TransportTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

/// The blocking calls against a plain server and against a TLS one whose authority the client trusts.
class HttpClientTest : public TransportTest<HttpTestServer> {};

struct StatusCase {
    const char* route;
    const char* returned;
    LogLevel level;
    /// The logged line after "<url>: "; for warnings only its start.
    const char* logged;
};

TEST_P(HttpClientTest, OnlyA200BodyIsReturnedAndEveryOtherAnswerIsLoggedOnce) {
    const StatusCase cases[] = {
        {"/status/200?body=hello", "hello", LogLevel::Info, nullptr},
        {"/redirect?to=/status/200%3Fbody%3Dmoved", "moved", LogLevel::Info, nullptr},
        {"/status/204?reason=Nothing%20Here", "", LogLevel::Info, "NoContent, Nothing Here"},
        {"/status/202?body=later", "", LogLevel::Info, "Accepted, Accepted"},
        {"/status/299?reason=Odd&body=x", "", LogLevel::Info, "299, Odd"},
        {"/status/304", "", LogLevel::Info, "NotModified, Not Modified"},
        {"/status/404?body=gone", "", LogLevel::Warning, "the server answered 404 (NotFound) Not Found"},
        {"/status/500?reason=Broken&body=boom", "", LogLevel::Warning,
         "the server answered 500 (InternalServerError) Broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        log.Clear();
        const std::string url = server.Url(c.route);
        EXPECT_EQ(HttpGet(url, std::nullopt), c.returned);
        if (!c.logged) {
            EXPECT_THAT(log.Lines(), IsEmpty());
            continue;
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, c.level);
        if (c.level == LogLevel::Info)
            EXPECT_EQ(log.Lines()[0].message, url + ": " + c.logged);
        else
            EXPECT_THAT(log.Lines()[0].message, StartsWith(url + ": " + c.logged));
    }
}

TEST_P(HttpClientTest, ABodyIsReadAsUtf8UnlessAByteOrderMarkSaysOtherwiseWhateverTheCharset) {
    const std::pair<const char*, const char*> cases[] = {
        {"c3a4e282ac", "\xC3\xA4\xE2\x82\xAC"}, // ä€ in UTF-8
        {"efbbbf6869", "hi"},                   // a UTF-8 mark is dropped
        {"fffe6800e400", "h\xC3\xA4"},          // UTF-16 LE with its mark
        {"feff006800e4", "h\xC3\xA4"},          // UTF-16 BE with its mark
        {"68ff69", "h\xEF\xBF\xBDi"},           // a byte that is no UTF-8 becomes U+FFFD
    };
    for (const auto& [hex, text] : cases) {
        SCOPED_TRACE(hex);
        const std::string type = QueryValue("text/plain; charset=iso-8859-1");
        EXPECT_EQ(HttpGet(server.Url(std::string("/bytes?hex=") + hex + "&type=" + type), std::nullopt),
                  text);
    }
}

TEST_P(HttpClientTest, AGetCarriesTheHeadersInTheMapsOrderAndTheContentType) {
    const HttpHeaderMap headers{{HttpRequestHeader::UserAgent, "elements-test"},
                                {HttpRequestHeader::Authorization, "Bearer token"},
                                {HttpRequestHeader::IfNoneMatch, "\"v1\""},
                                {HttpRequestHeader::Cookie, ""}};
    const Echo echo = Echo::Parse(HttpGet(server.Url("/echo"), headers, "text/xml"));
    EXPECT_EQ(echo.method, "GET");
    EXPECT_THAT(echo.Header("User-Agent"), ElementsAre("elements-test"));
    EXPECT_THAT(echo.Header("Authorization"), ElementsAre("Bearer token"));
    EXPECT_THAT(echo.Header("If-None-Match"), ElementsAre("\"v1\""));
    EXPECT_THAT(echo.Header("Cookie"), ElementsAre(""));
    EXPECT_THAT(echo.Header("Content-Type"), ElementsAre("text/xml"));
    EXPECT_EQ(echo.bodyHex, "");
    std::vector<std::string> order;
    for (const auto& [name, value] : echo.headers)
        if (name == "Authorization" || name == "Cookie" || name == "If-None-Match" || name == "User-Agent")
            order.push_back(name);
    EXPECT_THAT(order, ElementsAre("Authorization", "Cookie", "If-None-Match", "User-Agent"));
}

TEST_P(HttpClientTest, APostOfTextSendsItsUtf8BytesWithTheirLengthAndNoMark) {
    const std::string text = "{\"name\":\"Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC\"}";
    const Echo echo = Echo::Parse(HttpPost(server.Url("/echo"), text, "application/json"));
    EXPECT_EQ(echo.method, "POST");
    EXPECT_EQ(echo.bodyHex, Hex(text));
    EXPECT_THAT(echo.Header("Content-Length"), ElementsAre(std::to_string(text.size())));
    EXPECT_THAT(echo.Header("Content-Type"), ElementsAre("application/json"));
    EXPECT_THAT(echo.Header("Transfer-Encoding"), IsEmpty());
    EXPECT_THAT(echo.Header("Expect"), IsEmpty());
}

TEST_P(HttpClientTest, APostOfBytesSendsThemAllWithTheHeadersAndNoInventedContentType) {
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 5000; ++i)
        data.push_back(static_cast<std::uint8_t>(i * 7));
    const Echo echo = Echo::Parse(
        HttpPost(server.Url("/echo"), data, {{HttpRequestHeader::Accept, "application/json"}}, std::nullopt));
    EXPECT_EQ(echo.bodyHex, Hex(std::string(data.begin(), data.end())));
    EXPECT_THAT(echo.Header("Content-Length"), ElementsAre("5000"));
    EXPECT_THAT(echo.Header("Content-Type"), IsEmpty());
    EXPECT_THAT(echo.Header("Accept"), ElementsAre("application/json"));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_P(HttpClientTest, AnEmptyPostSendsALengthOfZero) {
    const Echo echo = Echo::Parse(HttpPost(server.Url("/echo"), std::string(), "text/plain"));
    EXPECT_EQ(echo.method, "POST");
    EXPECT_THAT(echo.Header("Content-Length"), ElementsAre("0"));
}

INSTANTIATE_TEST_SUITE_P(Transports, HttpClientTest, ::testing::Values(Transport::Plain, Transport::Tls),
                         [](const auto& param) { return param.param == Transport::Tls ? "Tls" : "Plain"; });

TEST(HttpsTest, ACertificateOfAnAuthorityThatIsNotTrustedFailsWithAWarning) {
    ScopedTrustedCertificates trust(TestCertificates::Shared().OtherCaFile());
    HttpTestServer server(Transport::Tls);
    Engine::CaptureLog log;
    const std::string url = server.Url("/status/200?body=secret");
    EXPECT_EQ(HttpGet(url, std::nullopt), "");
    EXPECT_EQ(HttpPost(url, "x", std::nullopt), "");
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    for (const auto& warning : warnings) {
        EXPECT_THAT(warning, StartsWith(url + ": "));
        EXPECT_THAT(warning, HasSubstr("certificate"));
    }
}

TEST(HttpsTest, ACertificateOfATrustedAuthorityForAnotherHostFailsWithAWarning) {
    ScopedTrustedCertificates trust(TestCertificates::Shared().CaFile());
    HttpTestServer server(Transport::TlsForAnotherHost);
    Engine::CaptureLog log;
    const std::string url = server.Url("/status/200?body=secret");
    EXPECT_EQ(HttpGet(url, std::nullopt), "");
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], StartsWith(url + ": "));
    EXPECT_THAT(warnings[0], HasSubstr("host name"));
}

/// Sets an environment variable while it lives, then restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variableName, const std::string& value) : name(variableName) {
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(HttpsTest, TheEnvironmentCanNameTheTrustedAuthorities) {
    HttpTestServer server(Transport::Tls);
    Engine::CaptureLog log;
    const std::string url = server.Url("/status/200?body=trusted");
    {
        ScopedEnvironment chosen("ELEMENTS_CA_FILE", TestCertificates::Shared().CaFile().string());
        EXPECT_EQ(HttpGet(url, std::nullopt), "trusted");
    }
    {
        ScopedEnvironment chosen("ELEMENTS_CA_FILE", TestCertificates::Shared().OtherCaFile().string());
        EXPECT_EQ(HttpGet(url, std::nullopt), "");
    }
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

TEST(HttpFailureTest, ARedirectOffTheWebIsNotFollowed) {
    HttpTestServer server;
    Engine::CaptureLog log;
    for (const char* target : {"file:///etc/hostname", "ftp://127.0.0.1/x"}) {
        SCOPED_TRACE(target);
        log.Clear();
        const std::string url = server.Url("/redirect?to=" + QueryValue(target));
        EXPECT_EQ(HttpGet(url, std::nullopt), "");
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
        EXPECT_THAT(log.Messages(LogLevel::Warning)[0], StartsWith(url + ": "));
    }
}

// Plain HTTP after HTTPS would send the request, and bring its answer, unprotected.
TEST(HttpFailureTest, ARedirectFromHttpsToPlainHttpIsNotFollowed) {
    ScopedTrustedCertificates trust(TestCertificates::Shared().CaFile());
    HttpTestServer secure(Transport::Tls);
    HttpTestServer plain;
    Engine::CaptureLog log;
    const std::string downgrade =
        secure.Url("/redirect?to=" + QueryValue(plain.Url("/status/200?body=bare")));
    EXPECT_EQ(HttpGet(downgrade, std::nullopt), "");
    EXPECT_EQ(HttpPost(downgrade, "x", std::nullopt), "");
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    for (const auto& warning : warnings)
        EXPECT_THAT(warning, StartsWith(downgrade + ": "));
    EXPECT_EQ(HttpGet(plain.Url("/count"), std::nullopt), "0") << "the plain server heard nothing";
    // The other way round, and from HTTPS to HTTPS, is followed.
    EXPECT_EQ(
        HttpGet(plain.Url("/redirect?to=" + QueryValue(secure.Url("/status/200?body=up"))), std::nullopt),
        "up");
    EXPECT_EQ(HttpGet(secure.Url("/redirect?to=/status/200%3Fbody%3Dsame"), std::nullopt), "same");
}

// The client's limits scaled down fiftyfold: 2 s for the response, 6 s for each read of the body.
TEST(HttpTimeLimitTest, ABodyThatKeepsComingIsReadHoweverLongItTakesButSilenceEndsTheCall) {
    HttpTestServer server;
    ScopedNetworkTimeScale scale(0.02);
    struct Case {
        const char* route;
        std::string returned;
        const char* warning;
    };
    const Case cases[] = {
        {"/slow?bytes=3000&pieces=7&every=0.5", std::string(3000, 'x'), nullptr},
        {"/slow?wait=0.2&bytes=10", std::string(10, 'x'), nullptr},
        {"/slow?wait=5&bytes=10", "", "no response came within 2 s"},
        {"/hold", "", "no data came for 6 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        Engine::CaptureLog log;
        const std::string url = server.Url(c.route);
        EXPECT_EQ(HttpGet(url, std::nullopt), c.returned);
        if (c.warning)
            EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre(url + ": " + c.warning));
        else
            EXPECT_THAT(log.Lines(), IsEmpty());
    }
}

TEST(HttpFailureTest, AServerThatIsGoneGivesAWarningAndTheEmptyText) {
    std::string url;
    {
        HttpTestServer server;
        url = server.Url("/status/200?body=x");
    }
    Engine::CaptureLog log;
    EXPECT_EQ(HttpGet(url, std::nullopt), "");
    EXPECT_EQ(HttpPost(url, Bytes("x"), {}, std::nullopt), "");
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    for (const auto& warning : warnings)
        EXPECT_THAT(warning, StartsWith(url + ": "));
}

TEST(HttpFailureTest, APasswordInTheUrlIsNeverLogged) {
    HttpTestServer server;
    Engine::CaptureLog log;
    const std::string url = "http://me:hunter2@127.0.0.1:" + std::to_string(server.Port()) + "/status/404";
    EXPECT_EQ(HttpGet(url, std::nullopt), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].message,
                StartsWith("http://me@127.0.0.1:" + std::to_string(server.Port()) + "/status/404: "));
    EXPECT_THAT(log.Lines()[0].message, ::testing::Not(HasSubstr("hunter2")));
}

TEST(HttpArgumentTest, AnAddressThatIsNotAbsoluteHttpIsThrownToTheCaller) {
    Engine::CaptureLog log;
    for (const char* url : {"", "example.com/x", "ftp://127.0.0.1/x", "file:///etc/hostname", "http://",
                            "http://127.0.0.1/a\r\nX: y", "http://a b/x"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(HttpGet(url, std::nullopt), InvalidUrlError);
        EXPECT_THROW(HttpPost(url, "x", std::nullopt), InvalidUrlError);
    }
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST(HttpArgumentTest, AnAddressGoodButForASpaceFailsTheCallWithAWarning) {
    HttpTestServer server;
    Engine::CaptureLog log;
    const std::string url = server.Url("/status/200?body=a b");
    EXPECT_EQ(HttpGet(url, std::nullopt), "");
    EXPECT_EQ(HttpPost(url, "x", std::nullopt), "");
    EXPECT_THAT(log.Messages(LogLevel::Warning),
                ElementsAre(url + ": the address holds a space, which must be written as %20",
                            url + ": the address holds a space, which must be written as %20"));
}

TEST(HttpArgumentTest, HeadersTheClientSetsItselfOrThatWouldSplitTheRequestAreThrownToTheCaller) {
    const HttpHeaderMap refused[] = {
        {{HttpRequestHeader::ContentLength, "10"}},
        {{HttpRequestHeader::ContentType, "text/plain"}},
        {{HttpRequestHeader::TransferEncoding, "chunked"}},
        {{HttpRequestHeader::Host, "elsewhere"}},
        {{HttpRequestHeader::Connection, "close"}},
        {{HttpRequestHeader::Expect, "100-continue"}},
        {{HttpRequestHeader::Cookie, "a=b\r\nX-Injected: yes"}},
        {{HttpRequestHeader::UserAgent, std::string("a\0b", 3)}},
    };
    HttpTestServer server;
    Engine::CaptureLog log;
    for (const auto& headers : refused) {
        SCOPED_TRACE(std::string(HeaderName(headers.begin()->first)));
        EXPECT_THROW(HttpGet(server.Url("/echo"), headers, std::nullopt), ArgumentOutOfRangeError);
        EXPECT_THROW(HttpPost(server.Url("/echo"), Bytes("x"), headers, std::nullopt),
                     ArgumentOutOfRangeError);
    }
    EXPECT_THROW(HttpGet(server.Url("/echo"), "text/plain\r\nX-Injected: yes"), ArgumentOutOfRangeError);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

} // namespace
