#include "game/utils/web/WebTransfer.hpp"

#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/web/HeaderPolicy.hpp"
#include "game/utils/web/Url.hpp"

#include <new>

namespace Tessivar::Utils {

WebTransfer::WebTransfer(const std::string& url, const std::string& method,
                         std::shared_ptr<DownloadHandler> downloadHandler,
                         std::optional<std::vector<std::uint8_t>> uploadBody,
                         const std::map<std::string, std::string>& headers)
    : handler(std::move(downloadHandler)) {
    RequireAbsoluteUrl(url, {"http", "https", "file"});
    if (!handler)
        throw ArgumentMissingError("downloadHandler");
    if (!IsHttpToken(method))
        throw ArgumentOutOfRangeError("method", "\"" + method + "\" is not an HTTP method");
    HttpRequestDef def{
        .url = url, .method = method, .body = std::move(uploadBody), .schemes = HttpSchemes::WebAndFile};
    for (const auto& [name, value] : headers) {
        RequireAcceptedHeader(name, value, CallerContentType::Allowed);
        def.headers.emplace_back(name, value);
    }
    DownloadHandler* target = handler.get();
    transfer = std::make_unique<HttpTransfer>(
        std::move(def), [target](std::span<const std::uint8_t> piece) { target->ReceiveData(piece); });
    Curl::EnsureInitialised();
    multi.reset(curl_multi_init());
    if (!multi)
        throw std::bad_alloc();
}

WebTransfer::~WebTransfer() {
    if (attached)
        curl_multi_remove_handle(multi.get(), transfer->Handle());
}

void WebTransfer::Send() {
    if (attached || IsDone())
        return;
    if (const CURLMcode rc = curl_multi_add_handle(multi.get(), transfer->Handle()); rc != CURLM_OK) {
        result = WebTransferResult::ConnectionError;
        error = curl_multi_strerror(rc);
        return;
    }
    attached = true;
}

bool WebTransfer::Step() {
    if (IsDone() || !attached)
        return IsDone();
    int running = 0;
    if (const CURLMcode rc = curl_multi_perform(multi.get(), &running); rc != CURLM_OK) {
        result = WebTransferResult::ConnectionError;
        error = curl_multi_strerror(rc);
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == transfer->Handle())
            Complete(message->data.result);
    return IsDone();
}

void WebTransfer::Complete(CURLcode code) {
    HttpTransferOutcome outcome = transfer->Finish(code);
    curl_multi_remove_handle(multi.get(), transfer->Handle());
    attached = false;
    responseCode = outcome.response.status;
    if (const auto contentType = outcome.response.Header("Content-Type"))
        handler->ReceiveContentType(*contentType);
    if (outcome.sinkFailed) {
        result = WebTransferResult::DataProcessingError;
        error = outcome.error;
    } else if (code != CURLE_OK) {
        result = WebTransferResult::ConnectionError;
        error = outcome.error;
    } else if (responseCode >= 400) {
        result = WebTransferResult::ProtocolError;
        error = outcome.statusLine;
    } else {
        result = WebTransferResult::Success;
    }
}

} // namespace Tessivar::Utils
