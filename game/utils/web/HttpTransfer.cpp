#include "game/utils/web/HttpTransfer.hpp"

#include "game/utils/web/NetworkTimeouts.hpp"
#include "game/utils/web/TrustedCertificates.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fmt/format.h>

namespace Tessivar::Utils {

namespace {

bool IsNamed(const std::string& name, std::string_view wanted) {
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view WithoutLineBreak(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string Trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && IsNamed(std::string(text.substr(0, prefix.size())), prefix);
}

// Methods whose request means something with content: without a body they still say "Content-Length: 0",
// which some servers require (they answer 411 otherwise).
bool ExpectsContent(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH";
}

double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

HttpTransfer::HttpTransfer(HttpRequestDef request, BodySink bodySink)
    : def(std::move(request)), sink(std::move(bodySink)), easy(Curl::MakeEasy()),
      waitingForResponse(NetworkTimeouts::ResponseSeconds()),
      readingBody(NetworkTimeouts::TransferSeconds()) {
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, def.url.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    const char* schemes = def.schemes == HttpSchemes::WebAndFile ? "http,https,file" : "http,https";
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, schemes);
    // A redirect from HTTPS to plain HTTP would send the request, and its answer back, unprotected.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR,
                     StartsWithNoCase(def.url, "https:") ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 50L);
    const auto responseMilliseconds = static_cast<long>(NetworkTimeouts::ResponseSeconds() * 1000);
    if (def.timeLimits == HttpTimeLimits::WholeCall) {
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, responseMilliseconds);
    } else if (def.timeLimits == HttpTimeLimits::ResponseThenEachRead) {
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, responseMilliseconds);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    }
    TrustedCertificates::Apply(h);

    std::vector<std::string> lines;
    bool hasContentType = false;
    for (const auto& [name, value] : def.headers) {
        hasContentType = hasContentType || IsNamed(name, "Content-Type");
        // libcurl drops a header given as "Name:" with nothing after it; "Name;" sends it empty.
        lines.push_back(value.empty() ? name + ";" : name + ": " + value);
    }
    // No waiting for a 100 Continue that servers rarely send.
    lines.emplace_back("Expect:");
    if (def.method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (def.method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (def.body) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(def.body->size()));
        // An empty vector may have no storage; libcurl reads nothing for size 0 but wants a pointer.
        static const char nothing = 0;
        curl_easy_setopt(h, CURLOPT_POSTFIELDS,
                         def.body->empty() ? &nothing : reinterpret_cast<const char*>(def.body->data()));
        if (def.method != "POST")
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, def.method.c_str());
        // libcurl would label a posted body as a form otherwise.
        if (!hasContentType)
            lines.emplace_back("Content-Type:");
    } else {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, def.method.c_str());
        if (ExpectsContent(def.method))
            lines.emplace_back("Content-Length: 0");
    }
    headerList = Curl::MakeList(lines);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
}

HttpTransferOutcome HttpTransfer::Perform() {
    return Finish(curl_easy_perform(easy.get()));
}

HttpTransferOutcome HttpTransfer::Finish(CURLcode code) {
    HttpTransferOutcome result = std::move(outcome);
    result.code = code;
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    result.response.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        result.error = timedOut.empty() ? Curl::DescribeError(code, errorBuffer) : timedOut;
        if (sinkError) {
            result.sinkFailed = true;
            try {
                std::rethrow_exception(sinkError);
            } catch (const std::exception& e) {
                result.error = std::string("the download handler failed: ") + e.what();
            } catch (...) {
                result.error = "the download handler failed";
            }
        }
    }
    outcome = {};
    return result;
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->HeaderLine(std::string_view(data, size * count));
    return size * count;
}

int HttpTransfer::OnProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const double now = SecondsNow();
    // The request's own body counts as progress while the response is awaited.
    if (!transfer.responseStarted && transfer.waitingForResponse.Stalled(now, uploaded))
        transfer.timedOut = fmt::format("no response came within {:g} s", NetworkTimeouts::ResponseSeconds());
    else if (transfer.responseStarted && transfer.readingBody.Stalled(now, downloaded))
        transfer.timedOut = fmt::format("no data came for {:g} s", NetworkTimeouts::TransferSeconds());
    return transfer.timedOut.empty() ? 0 : 1;
}

void HttpTransfer::HeaderLine(std::string_view raw) {
    const std::string_view line = WithoutLineBreak(raw);
    if (line.starts_with("HTTP/")) {
        responseStarted = true;
        // A new response begins (after a redirect or an interim 1xx): only the last one counts.
        outcome.response.headers.clear();
        outcome.response.reasonPhrase.clear();
        outcome.statusLine = std::string(line);
        const auto codeStart = line.find(' ');
        if (codeStart != std::string_view::npos) {
            const auto reasonStart = line.find(' ', codeStart + 1);
            if (reasonStart != std::string_view::npos)
                outcome.response.reasonPhrase = Trimmed(line.substr(reasonStart + 1));
        }
        return;
    }
    const auto colon = line.find(':');
    if (line.empty() || colon == std::string_view::npos)
        return;
    outcome.response.headers.push_back({Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1))});
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::span<const std::uint8_t> piece(reinterpret_cast<const std::uint8_t*>(data), size * count);
    if (!transfer.sink) {
        transfer.outcome.response.body.insert(transfer.outcome.response.body.end(), piece.begin(),
                                              piece.end());
        return piece.size();
    }
    try {
        transfer.sink(piece);
    } catch (...) {
        // Returning short makes libcurl abort the transfer with a write error.
        transfer.sinkError = std::current_exception();
        return 0;
    }
    return piece.size();
}

} // namespace Tessivar::Utils
