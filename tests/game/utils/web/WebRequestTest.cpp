#include "game/utils/web/WebRequest.hpp"

#include "HttpTestServer.hpp"
#include "TestCertificates.hpp"
#include "WebTestSupport.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/web/NetworkTimeouts.hpp"
#include "game/utils/web/TrustedCertificates.hpp"
#include "game/utils/web/WebErrors.hpp"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using namespace WebTests;
using Tessivar::TestServers::HttpTestServer;
using Tessivar::TestServers::TestCertificates;
using Tessivar::TestServers::Transport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

/// Waits for a pending result; a bound keeps a broken client from hanging the test run.
HttpResponse Collect(std::future<HttpResponse>& pending) {
    if (pending.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        throw std::runtime_error("the request did not complete");
    return pending.get();
}

class WebRequestTest : public ::testing::TestWithParam<Transport> {
protected:
    ScopedTrustedCertificates trust{TestCertificates::Shared().CaFile()};
    HttpTestServer server{GetParam()};
};

TEST_P(WebRequestTest, OnlyAPostCarriesTheJsonTextAsItsBody) {
    struct Case {
        const char* method;
        const char* json;
        bool hasBody;
        /// Without a body, whether the request still says "Content-Length: 0" (a method meant for content).
        bool saysNoContent = false;
    };
    const Case cases[] = {{"POST", "{\"a\":\"\xC3\xA4\"}", true}, {"POST", "", true},
                          {"GET", "{\"ignored\":1}", false},      {"PUT", "{\"ignored\":1}", false, true},
                          {"post", "{\"ignored\":1}", false},     {"DELETE", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.json);
        auto pending = WebRequest(c.method, server.Url("/echo"), c.json, {});
        const HttpResponse response = Collect(pending);
        ASSERT_EQ(response.status, 200);
        const Echo echo = Echo::Parse(response.BodyText());
        EXPECT_EQ(echo.method, c.method);
        if (c.hasBody) {
            EXPECT_EQ(echo.bodyHex, Hex(c.json));
            EXPECT_THAT(echo.Header("Content-Type"), ElementsAre("application/json; charset=utf-8"));
            EXPECT_THAT(echo.Header("Content-Length"),
                        ElementsAre(std::to_string(std::string(c.json).size())));
        } else {
            EXPECT_EQ(echo.bodyHex, "");
            EXPECT_THAT(echo.Header("Content-Type"), IsEmpty());
            EXPECT_EQ(echo.Header("Content-Length"),
                      c.saysNoContent ? std::vector<std::string>{"0"} : std::vector<std::string>{});
        }
    }
}

TEST_P(WebRequestTest, AnErrorStatusCompletesWithTheWholeResponse) {
    auto pending = WebRequest("GET", server.Url("/status/500?reason=Broken&body=boom"), "", {});
    const HttpResponse response = Collect(pending);
    EXPECT_EQ(response.status, 500);
    EXPECT_FALSE(response.IsSuccessStatusCode());
    EXPECT_EQ(response.reasonPhrase, "Broken");
    EXPECT_EQ(response.body, Bytes("boom"));
    EXPECT_EQ(response.Header("content-length"), "4");
}

TEST_P(WebRequestTest, HeadersAreSentAndRedirectsFollowed) {
    auto pending = WebRequest("GET", server.Url("/redirect?to=/echo"), "",
                              {{"X-Trace", "abc"}, {"Authorization", "Bearer t"}});
    const HttpResponse response = Collect(pending);
    EXPECT_EQ(response.status, 200);
    const Echo echo = Echo::Parse(response.BodyText());
    EXPECT_EQ(echo.path, "/echo");
    EXPECT_THAT(echo.Header("X-Trace"), ElementsAre("abc"));
    EXPECT_THAT(echo.Header("Authorization"), ElementsAre("Bearer t"));
}

INSTANTIATE_TEST_SUITE_P(Transports, WebRequestTest, ::testing::Values(Transport::Plain, Transport::Tls),
                         [](const auto& param) { return param.param == Transport::Tls ? "Tls" : "Plain"; });

TEST(WebRequestFailureTest, EveryFailureCompletesThePendingResultInsteadOfThrowing) {
    std::string gone;
    {
        HttpTestServer server;
        gone = server.Url("/echo");
    }
    HttpTestServer server;
    const std::string echo = server.Url("/echo");
    struct Case {
        const char* name;
        std::future<HttpResponse> pending;
        std::function<void(std::future<HttpResponse>&)> check;
    };
    auto throwsA = [](auto tag) {
        return [](std::future<HttpResponse>& pending) {
            EXPECT_THROW(Collect(pending), decltype(tag));
        };
    };
    Case cases[] = {
        {"no server", WebRequest("GET", gone, "", {}), throwsA(WebRequestError(""))},
        {"not http", WebRequest("GET", "ftp://127.0.0.1/x", "", {}), throwsA(InvalidUrlError("", ""))},
        {"not absolute", WebRequest("GET", "/echo", "", {}), throwsA(InvalidUrlError("", ""))},
        {"bad method", WebRequest("GET /x HTTP/1.1\r\n", echo, "", {}),
         throwsA(ArgumentOutOfRangeError("", ""))},
        {"split header", WebRequest("GET", echo, "", {{"X-A", "1\r\nX-B: 2"}}),
         throwsA(ArgumentOutOfRangeError("", ""))},
        {"content type", WebRequest("POST", echo, "{}", {{"Content-Type", "text/plain"}}),
         throwsA(ArgumentOutOfRangeError("", ""))},
        {"bad name", WebRequest("GET", echo, "", {{"Bad Name", "x"}}),
         throwsA(ArgumentOutOfRangeError("", ""))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(c.pending);
    }
}

// The client's one limit, for the whole call, scaled down a hundredfold to 1 s: unlike the blocking calls,
// a body that keeps coming is cut at it.
TEST(WebRequestFailureTest, TheWholeCallHasTheClientsTimeLimit) {
    HttpTestServer server;
    ScopedNetworkTimeScale scale(0.01);
    auto slow = WebRequest("GET", server.Url("/slow?bytes=3000&pieces=7&every=0.5"), "", {});
    EXPECT_THROW(Collect(slow), WebRequestError);
    auto quick = WebRequest("GET", server.Url("/slow?bytes=10"), "", {});
    EXPECT_EQ(Collect(quick).body, Bytes("xxxxxxxxxx"));
}

TEST(WebRequestFailureTest, AnUntrustedCertificateCompletesWithTheFailure) {
    ScopedTrustedCertificates trust(TestCertificates::Shared().OtherCaFile());
    HttpTestServer server(Transport::Tls);
    auto pending = WebRequest("GET", server.Url("/echo"), "", {});
    try {
        Collect(pending);
        ADD_FAILURE() << "an untrusted certificate was accepted";
    } catch (const WebRequestError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("certificate"));
    }
}

TEST(WebRequestFailureTest, ADroppedPendingResultDoesNotHoldTheCaller) {
    HttpTestServer server;
    // The request runs on, detached; dropping its future must neither block nor crash.
    (void)WebRequest("GET", server.Url("/echo"), "", {});
    auto pending = WebRequest("GET", server.Url("/status/200?body=after"), "", {});
    EXPECT_EQ(Collect(pending).body, Bytes("after"));
}

} // namespace
