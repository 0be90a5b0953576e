#include "game/utils/web/WebRequest.hpp"

#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/web/HeaderPolicy.hpp"
#include "game/utils/web/HttpTransfer.hpp"
#include "game/utils/web/Url.hpp"
#include "game/utils/web/WebErrors.hpp"

#include <memory>
#include <thread>

namespace Tessivar::Utils {

namespace {

HttpRequestDef Prepare(const std::string& method, const std::string& url, const std::string& json,
                       const std::map<std::string, std::string>& headers) {
    RequireAbsoluteUrl(url, {"http", "https"});
    if (!IsHttpToken(method))
        throw ArgumentOutOfRangeError("pMethod", "\"" + method + "\" is not an HTTP method");
    HttpRequestDef def{.url = url, .method = method, .timeLimits = HttpTimeLimits::WholeCall};
    for (const auto& [name, value] : headers) {
        RequireAcceptedHeader(name, value, CallerContentType::Refused);
        def.headers.emplace_back(name, value);
    }
    if (method == "POST") {
        def.body.emplace(json.begin(), json.end());
        def.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    }
    return def;
}

HttpResponse Exchange(HttpRequestDef def) {
    HttpTransferOutcome outcome;
    {
        HttpTransfer transfer(std::move(def));
        outcome = transfer.Perform();
    }
    if (outcome.code != CURLE_OK)
        throw WebRequestError(outcome.error);
    return std::move(outcome.response);
}

} // namespace

std::future<HttpResponse> WebRequest(const std::string& pMethod, const std::string& pUrl,
                                     const std::string& pJsonContent,
                                     const std::map<std::string, std::string>& pHeaders) {
    auto promise = std::make_shared<std::promise<HttpResponse>>();
    auto future = promise->get_future();
    try {
        HttpRequestDef def = Prepare(pMethod, pUrl, pJsonContent, pHeaders);
        // Detached: the caller may drop the future without waiting; the thread owns all it uses.
        std::thread([promise, def = std::move(def)]() mutable {
            try {
                promise->set_value(Exchange(std::move(def)));
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        }).detach();
    } catch (...) {
        promise->set_exception(std::current_exception());
    }
    return future;
}

} // namespace Tessivar::Utils
