#include "game/utils/web/Url.hpp"

#include "engine/core/Log.hpp"
#include "game/utils/web/Curl.hpp"
#include "game/utils/web/WebErrors.hpp"

#include <algorithm>
#include <cctype>

namespace Tessivar::Utils {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

} // namespace

std::string RedactUrl(std::string_view url) {
    // Text-based so that what is logged is what the caller gave, only without the secret.
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::string(url);
    const auto authorityStart = schemeEnd + 3;
    const auto authorityEnd = url.find_first_of("/?#", authorityStart);
    const std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const auto at = authority.rfind('@');
    if (at == std::string_view::npos)
        return std::string(url);
    const auto colon = authority.substr(0, at).find(':');
    if (colon == std::string_view::npos)
        return std::string(url);
    std::string out(url.substr(0, authorityStart + colon));
    out.append(url.substr(authorityStart + at));
    return out;
}

std::string RequireAbsoluteUrl(const std::string& url, std::initializer_list<std::string_view> schemes) {
    Curl::EnsureInitialised();
    Curl::Url handle(curl_url());
    if (!handle)
        throw std::bad_alloc();
    // Without CURLU_DEFAULT_SCHEME a text without a scheme is refused, which is what "absolute" asks.
    if (const CURLUcode rc = curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
        rc != CURLUE_OK)
        throw InvalidUrlError(url, curl_url_strerror(rc));
    CurlText scheme;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK || !scheme.text)
        throw InvalidUrlError(url, "no scheme");
    const std::string lower = Lower(scheme.text);
    if (std::find(schemes.begin(), schemes.end(), lower) == schemes.end())
        throw InvalidUrlError(url, "the scheme " + lower + " is not served here");
    return lower;
}

bool FailsForSpace(const std::string& url, std::initializer_list<std::string_view> schemes) {
    if (url.find(' ') == std::string::npos)
        return false;
    std::string escaped;
    for (const char c : url)
        escaped += c == ' ' ? std::string("%20") : std::string(1, c);
    RequireAbsoluteUrl(escaped, schemes);
    Engine::Log::Warning(RedactUrl(url) + ": the address holds a space, which must be written as %20");
    return true;
}

std::optional<std::string> ResolveUrl(const std::string& base, const std::string& reference) {
    Curl::EnsureInitialised();
    Curl::Url handle(curl_url());
    if (!handle)
        throw std::bad_alloc();
    if (curl_url_set(handle.get(), CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    // libcurl resolves a relative text set on a handle that already holds an absolute URL.
    if (curl_url_set(handle.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    CurlText resolved;
    if (curl_url_get(handle.get(), CURLUPART_URL, &resolved.text, 0) != CURLUE_OK || !resolved.text)
        return std::nullopt;
    return std::string(resolved.text);
}

std::string EscapePathSegment(std::string_view text) {
    static constexpr std::string_view kept = "-._~!$&'()*+,;=:@";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric =
            (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        if (alphanumeric || kept.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        }
    }
    return out;
}

} // namespace Tessivar::Utils
