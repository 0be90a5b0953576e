#include "WebTestSupport.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/web/HeaderPolicy.hpp"
#include "game/utils/web/HttpRequestHeader.hpp"
#include "game/utils/web/HttpStatusCode.hpp"
#include "game/utils/web/LoadWWW.hpp"
#include "game/utils/web/TextDecoding.hpp"
#include "game/utils/web/Url.hpp"
#include "game/utils/web/WebData.hpp"
#include "game/utils/web/WebErrors.hpp"

#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using namespace WebTests;

namespace {

std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

TEST(TextDecodingTest, ABodyIsUtf8UnlessItsByteOrderMarkNamesAnotherEncoding) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"616263", "abc"},
        {"efbbbf616263", "abc"},
        {"fffe6100e4003dd800de", "a\xC3\xA4\xF0\x9F\x98\x80"}, // UTF-16 LE with a surrogate pair
        {"feff006100e4d83dde00", "a\xC3\xA4\xF0\x9F\x98\x80"}, // UTF-16 BE
        {"fffe000061000000", "a"},                             // UTF-32 LE, not UTF-16 LE
        {"0000feff00000061", "a"},                             // UTF-32 BE
        {"61c3", "a\xEF\xBF\xBD"},                             // a cut sequence
        {"c0af", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong one
        {"eda080", "\xEF\xBF\xBD"},                            // an encoded surrogate
        {"fffe3dd8", "\xEF\xBF\xBD"},                          // a lone high surrogate
        {"fffe61", "\xEF\xBF\xBD"},                            // an odd byte after the mark
    };
    for (const auto& [hex, text] : cases)
        EXPECT_EQ(DecodeBodyText(FromHex(hex)), text) << hex;
}

TEST(TextDecodingTest, ACharsetChoosesTheDecodingAndAnUnknownOneReadsAsUtf8) {
    struct Case {
        const char* hex;
        std::optional<std::string> charset;
        const char* text;
    };
    const Case cases[] = {
        {"e4", "iso-8859-1", "\xC3\xA4"},
        {"e4", "ISO-8859-1", "\xC3\xA4"},
        {"e4", "latin1", "\xC3\xA4"},
        {"c3a4", std::nullopt, "\xC3\xA4"},
        {"c3a4", "utf-8", "\xC3\xA4"},
        {"efbbbfc3a4", "utf-8", "\xC3\xA4"},
        {"c3a4", "klingon", "\xC3\xA4"},
        {"6100e400", "utf-16le", "a\xC3\xA4"},
        {"006100e4", "utf-16be", "a\xC3\xA4"},
        {"fffe6100", "utf-16", "a"},
        {"0061", "utf-16", "a"},
        {"e4", "us-ascii", "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeWithCharset(FromHex(c.hex), c.charset), c.text)
            << c.hex << " " << c.charset.value_or("-");
}

TEST(TextDecodingTest, TheCharsetIsTakenFromTheParametersOfAContentType) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"text/plain; charset=ISO-8859-1", "iso-8859-1"},
        {"text/plain;charset=\"utf-8\"", "utf-8"},
        {"text/xml; q=1; Charset = utf-16le ", "utf-16le"},
        {"text/plain", std::nullopt},
        {"text/plain; charset=", std::nullopt},
        {"text/plain; notcharset=x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [type, charset] : cases)
        EXPECT_EQ(CharsetOf(type), charset) << type;
}

TEST(UrlTest, APasswordInTheUserInformationIsRemovedAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"ftp://me:secret@host/dir/", "ftp://me@host/dir/"},
        {"http://me:p%40ss:more@host:81/a?b=c:d@e", "http://me@host:81/a?b=c:d@e"},
        {"http://me@host/", "http://me@host/"},
        {"http://host/a:b@c", "http://host/a:b@c"},
        {"https://host/?q=a:b@c", "https://host/?q=a:b@c"},
        {"no scheme:x@y", "no scheme:x@y"},
        {"", ""},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(RedactUrl(url), shown) << url;
}

TEST(UrlTest, OnlyAbsoluteAddressesOfTheServedSchemesAreAccepted) {
    EXPECT_EQ(RequireAbsoluteUrl("HTTPS://host/x", {"http", "https"}), "https");
    EXPECT_EQ(RequireAbsoluteUrl("file:////tmp/a.xml", {"file"}), "file");
    for (const char* url :
         {"", "host/x", "/x", "ftp://host/x", "http://", "http://host/a b", "http://host/\n"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(RequireAbsoluteUrl(url, {"http", "https"}), InvalidUrlError);
    }
    try {
        RequireAbsoluteUrl("ftp://me:secret@host/x", {"http"});
        ADD_FAILURE() << "an FTP address was taken as HTTP";
    } catch (const InvalidUrlError& e) {
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
}

TEST(UrlTest, ReferencesResolveByTheStandardRules) {
    struct Case {
        const char* base;
        const char* reference;
        std::optional<std::string> resolved;
    };
    const Case cases[] = {
        {"ftp://h/upload/", "a/b", "ftp://h/upload/a/b"},
        {"ftp://h/upload", "a", "ftp://h/a"},
        {"ftp://h/upload/", "", "ftp://h/upload/"},
        {"ftp://h/upload/a", "./", "ftp://h/upload/"},
        {"ftp://h/upload/", "/top", "ftp://h/top"},
        {"ftp://h/upload/", "../../x", "ftp://h/x"},
        {"not a url", "a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveUrl(c.base, c.reference), c.resolved) << c.base << " + " << c.reference;
}

TEST(UrlTest, APathSegmentKeepsItsTextThroughEscaping) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain-name_1.txt", "plain-name_1.txt"},
        {"a b", "a%20b"},
        {"a?b#c%d", "a%3Fb%23c%25d"},
        {"x/y", "x%2Fy"},
        {"\xC3\xA4", "%C3%A4"},
        {"a\r\n", "a%0D%0A"},
        {"k=v;w@h:1", "k=v;w@h:1"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapePathSegment(text), escaped) << text;
}

TEST(PathCombineTest, PathsJoinByThePlatformsRule) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"},          {"", "b", "b"}, {"a", "", "a"}, {"", "", ""},
        {"a", "/b", "/b"}, {"/x/y", "z/w", "/x/y/z/w"},
    };
    for (const auto& [first, second, joined] : cases)
        EXPECT_EQ(CombinePath(first, second), joined) << first << " + " << second;
}

TEST(HttpNamesTest, StatusCodesAreNamedByTheStandardEnumerationAndOthersByNumber) {
    const std::pair<int, const char*> cases[] = {
        {200, "OK"},
        {204, "NoContent"},
        {302, "Found"},
        {304, "NotModified"},
        {404, "NotFound"},
        {418, "418"},
        {500, "InternalServerError"},
        {511, "NetworkAuthenticationRequired"},
        {299, "299"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(HttpStatusName(code), name) << code;
}

TEST(HttpNamesTest, RequestHeadersAreSentUnderTheirStandardNames) {
    const std::pair<HttpRequestHeader, const char*> cases[] = {
        {HttpRequestHeader::CacheControl, "Cache-Control"},
        {HttpRequestHeader::ContentMd5, "Content-MD5"},
        {HttpRequestHeader::IfUnmodifiedSince, "If-Unmodified-Since"},
        {HttpRequestHeader::Te, "TE"},
        {HttpRequestHeader::Authorization, "Authorization"},
        {HttpRequestHeader::UserAgent, "User-Agent"},
    };
    for (const auto& [header, name] : cases)
        EXPECT_EQ(HeaderName(header), name);
}

TEST(HeaderPolicyTest, CallersMaySetOrdinaryHeadersButNotFramingOnesOrLineBreaks) {
    struct Case {
        const char* name;
        std::string value;
        CallerContentType contentType;
        bool accepted;
    };
    const Case cases[] = {
        {"X-Trace", "1", CallerContentType::Refused, true},
        {"Authorization", "", CallerContentType::Refused, true},
        {"Content-Type", "text/xml", CallerContentType::Allowed, true},
        {"content-type", "text/xml", CallerContentType::Refused, false},
        {"CONTENT-LENGTH", "3", CallerContentType::Allowed, false},
        {"Transfer-Encoding", "chunked", CallerContentType::Allowed, false},
        {"Host", "x", CallerContentType::Allowed, false},
        {"X-A", "1\r\nX-B: 2", CallerContentType::Allowed, false},
        {"X-A", "1\n", CallerContentType::Allowed, false},
        {"X-A", std::string("a\0b", 3), CallerContentType::Allowed, false},
        {"Bad Name", "x", CallerContentType::Allowed, false},
        {"", "x", CallerContentType::Allowed, false},
        {"X:Y", "x", CallerContentType::Allowed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.accepted)
            EXPECT_NO_THROW(RequireAcceptedHeader(c.name, c.value, c.contentType));
        else
            EXPECT_THROW(RequireAcceptedHeader(c.name, c.value, c.contentType), ArgumentOutOfRangeError);
    }
}

TEST(WebDataTest, ADefaultRequestIsAGetWithoutBodyOrHeaders) {
    const WebData data;
    EXPECT_EQ(data.Method(), "GET");
    EXPECT_TRUE(data.Data().empty());
    EXPECT_TRUE(data.Headers().empty());
}

} // namespace
