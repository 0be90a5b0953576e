#include "game/utils/web/HttpClient.hpp"

#include "engine/core/Log.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/web/HeaderPolicy.hpp"
#include "game/utils/web/HttpStatusCode.hpp"
#include "game/utils/web/HttpTransfer.hpp"
#include "game/utils/web/TextDecoding.hpp"
#include "game/utils/web/Url.hpp"

#include <fmt/format.h>

namespace Tessivar::Utils {

namespace {

HttpRequestDef Prepare(const std::string& url, std::string method, const HttpHeaderMap& headers,
                       const std::optional<std::string>& contentType) {
    RequireAbsoluteUrl(url, {"http", "https"});
    HttpRequestDef def{
        .url = url, .method = std::move(method), .timeLimits = HttpTimeLimits::ResponseThenEachRead};
    for (const auto& [header, value] : headers) {
        const std::string name(HeaderName(header));
        RequireAcceptedHeader(name, value, CallerContentType::Refused);
        def.headers.emplace_back(name, value);
    }
    if (contentType && !contentType->empty()) {
        if (contentType->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            throw ArgumentOutOfRangeError("contentType", "holds a line break or NUL");
        def.headers.emplace_back("Content-Type", *contentType);
    }
    return def;
}

std::string Exchange(HttpRequestDef def) {
    const std::string shownUrl = RedactUrl(def.url);
    HttpTransferOutcome outcome;
    try {
        HttpTransfer transfer(std::move(def));
        outcome = transfer.Perform();
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("{}: {}", shownUrl, e.what()));
        return {};
    }
    const HttpResponse& response = outcome.response;
    if (outcome.code != CURLE_OK) {
        Engine::Log::Warning(fmt::format("{}: {}", shownUrl, outcome.error));
        return {};
    }
    if (response.status >= 400) {
        Engine::Log::Warning(fmt::format("{}: the server answered {} ({}) {}", shownUrl, response.status,
                                         HttpStatusName(response.status), response.reasonPhrase));
        return {};
    }
    if (response.status == 200)
        return DecodeBodyText(response.body);
    Engine::Log::Info(
        fmt::format("{}: {}, {}", shownUrl, HttpStatusName(response.status), response.reasonPhrase));
    return {};
}

} // namespace

std::string HttpGet(const std::string& url, const std::optional<std::string>& contentType) {
    return HttpGet(url, HttpHeaderMap{}, contentType);
}

std::string HttpGet(const std::string& url, const HttpHeaderMap& headers,
                    const std::optional<std::string>& contentType) {
    if (FailsForSpace(url, {"http", "https"}))
        return {};
    return Exchange(Prepare(url, "GET", headers, contentType));
}

std::string HttpPost(const std::string& url, const std::string& data,
                     const std::optional<std::string>& contentType) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    return HttpPost(url, std::span<const std::uint8_t>(bytes, data.size()), HttpHeaderMap{}, contentType);
}

std::string HttpPost(const std::string& url, std::span<const std::uint8_t> data, const HttpHeaderMap& headers,
                     const std::optional<std::string>& contentType) {
    if (FailsForSpace(url, {"http", "https"}))
        return {};
    HttpRequestDef def = Prepare(url, "POST", headers, contentType);
    def.body.emplace(data.begin(), data.end());
    return Exchange(std::move(def));
}

} // namespace Tessivar::Utils
