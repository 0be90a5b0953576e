#pragma once

#include "game/utils/web/Curl.hpp"
#include "game/utils/web/DownloadHandler.hpp"
#include "game/utils/web/HttpTransfer.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessivar::Utils {

/// How a `WebTransfer` ended.
enum class WebTransferResult {
    /// Not sent yet, or still running.
    InProgress,
    /// The exchange completed with a status below 400 (or a file was read).
    Success,
    /// No exchange: address, connection, TLS, time-out or transfer failure.
    ConnectionError,
    /// The server answered with a status of 400 or more.
    ProtocolError,
    /// The download handler refused the data.
    DataProcessingError,
};

/// A non-blocking web request for the frame loop: HTTP, HTTPS or a file address, advanced by one `Step`
/// per frame on the main thread (never blocking it), its body going to a download handler.
class WebTransfer {
public:
    /// Prepares a request with `method`, `handler` for the body, `uploadBody` as the raw body when present,
    /// and `headers` (in the map's order; Content-Type allowed). Throws `InvalidUrlError` for an address
    /// that is not absolute HTTP, HTTPS or file, `ArgumentMissingError` naming "downloadHandler" without a
    /// handler, and `ArgumentOutOfRangeError` for a refused method or header.
    WebTransfer(const std::string& url, const std::string& method, std::shared_ptr<DownloadHandler> handler,
                std::optional<std::vector<std::uint8_t>> uploadBody,
                const std::map<std::string, std::string>& headers);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    /// Starts the exchange; it makes progress only in `Step`.
    void Send();
    /// Lets the exchange make what progress it can without waiting; returns whether it is done.
    bool Step();
    /// Whether the exchange has ended, one way or another.
    bool IsDone() const { return result != WebTransferResult::InProgress; }
    /// How it ended; `InProgress` until then.
    WebTransferResult Result() const { return result; }
    /// What went wrong, for a result other than success: libcurl's text, or the status line of an error
    /// answer ("HTTP/1.0 404 Not Found").
    const std::string& Error() const { return error; }
    /// The final status code; 0 before an answer and for file addresses.
    int ResponseCode() const { return responseCode; }

private:
    void Complete(CURLcode code);

    std::shared_ptr<DownloadHandler> handler;
    std::unique_ptr<HttpTransfer> transfer;
    Curl::Multi multi;
    bool attached = false;
    WebTransferResult result = WebTransferResult::InProgress;
    std::string error;
    int responseCode = 0;
};

} // namespace Tessivar::Utils
