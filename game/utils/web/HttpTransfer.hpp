#pragma once

#include "game/utils/web/Curl.hpp"
#include "game/utils/web/HttpResponse.hpp"
#include "game/utils/web/StallWatch.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Tessivar::Utils {

/// Which address schemes a transfer may use, at first and after redirects (which stay on HTTP and HTTPS).
enum class HttpSchemes { WebOnly, WebAndFile };

/// Which time limits an exchange has (see `NetworkTimeouts`).
enum class HttpTimeLimits {
    /// A request-style client's: 100 s without a byte moving until the response comes, then 300 s for each
    /// read of its body; a slow body that keeps coming is never cut.
    ResponseThenEachRead,
    /// 100 s for the whole call.
    WholeCall,
    /// None at all, as the engine's web request has.
    None,
};

/// Everything one HTTP exchange sends.
struct HttpRequestDef {
    std::string url;
    /// The method as sent; "GET" and "HEAD" get their own handling (a HEAD sends no body), any other is
    /// sent as given.
    std::string method = "GET";
    /// Sent as the body with its length when present (even when empty); no body at all otherwise.
    std::optional<std::vector<std::uint8_t>> body;
    /// Header lines to add, already checked by `RequireAcceptedHeader`.
    std::vector<std::pair<std::string, std::string>> headers;
    HttpSchemes schemes = HttpSchemes::WebOnly;
    HttpTimeLimits timeLimits = HttpTimeLimits::None;
};

/// How an exchange ended.
struct HttpTransferOutcome {
    CURLcode code = CURLE_OK;
    /// The failure text when `code` is not CURLE_OK.
    std::string error;
    /// Whether the body sink threw, which aborted the exchange.
    bool sinkFailed = false;
    /// The final response as far as it came; the status is 0 for file addresses.
    HttpResponse response;
    /// The status line of the final response without its line break ("HTTP/1.1 404 Not Found").
    std::string statusLine;
};

/// One prepared HTTP, HTTPS or file exchange on a libcurl easy handle: method, body, headers, redirects
/// (up to 50, never from HTTPS to plain HTTP), certificate checks, time limits, and the collection of the
/// final response. The body goes to the given sink (or into the outcome's response when there is none).
/// Stays in place: libcurl holds pointers to it.
class HttpTransfer {
public:
    using BodySink = std::function<void(std::span<const std::uint8_t>)>;

    explicit HttpTransfer(HttpRequestDef def, BodySink sink = {});
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// The easy handle, for a multi handle to drive.
    CURL* Handle() const { return easy.get(); }
    /// Runs the exchange to its end on the calling thread.
    HttpTransferOutcome Perform();
    /// The outcome of an exchange that libcurl finished with `code` (after `Perform` or a multi transfer).
    HttpTransferOutcome Finish(CURLcode code);

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded);
    void HeaderLine(std::string_view line);

    HttpRequestDef def;
    BodySink sink;
    Curl::Easy easy;
    Curl::List headerList;
    HttpTransferOutcome outcome;
    std::exception_ptr sinkError;
    bool responseStarted = false;
    StallWatch waitingForResponse;
    StallWatch readingBody;
    /// Why the progress callback ended the exchange, when it did.
    std::string timedOut;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace Tessivar::Utils
