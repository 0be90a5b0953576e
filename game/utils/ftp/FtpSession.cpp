#include "game/utils/ftp/FtpSession.hpp"

#include "game/utils/web/Curl.hpp"
#include "game/utils/web/NetworkTimeouts.hpp"
#include "game/utils/web/StallWatch.hpp"
#include "game/utils/web/TrustedCertificates.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

namespace Tessivar::Utils {

namespace {

/// What the callbacks of one session share.
struct SessionState {
    FtpSessionOutcome outcome;
    std::span<const std::uint8_t> upload;
    std::size_t uploaded = 0;
    StallWatch stall{NetworkTimeouts::TransferSeconds()};
    bool stalled = false;
    double commandSentAt = 0;
    /// The command whose reply did not come in time, when one did not.
    std::string unanswered;
};

long Milliseconds(double seconds) {
    return static_cast<long>(seconds * 1000);
}

double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whether the last command waits for its reply with no transfer under way (no preliminary reply yet).
bool AwaitsPlainReply(const FtpConversation& conversation) {
    const auto& exchanges = conversation.Exchanges();
    return !exchanges.empty() && !exchanges.back().command.empty() && !exchanges.back().final &&
           exchanges.back().preliminary.empty();
}

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto& state = *static_cast<SessionState*>(user);
    // Only the control connection's plain text; TLS records and libcurl's own notes are not needed.
    if (type == CURLINFO_HEADER_OUT) {
        state.outcome.conversation.Sent(std::string_view(data, size));
        state.commandSentAt = SecondsNow();
    } else if (type == CURLINFO_HEADER_IN) {
        state.outcome.conversation.Received(std::string_view(data, size));
    }
    return 0;
}

size_t OnReceive(char* data, size_t size, size_t count, void* user) {
    auto& received = static_cast<SessionState*>(user)->outcome.received;
    received.insert(received.end(), data, data + size * count);
    return size * count;
}

size_t OnSend(char* buffer, size_t size, size_t count, void* user) {
    auto& state = *static_cast<SessionState*>(user);
    const std::size_t n = std::min(size * count, state.upload.size() - state.uploaded);
    if (n > 0)
        std::memcpy(buffer, state.upload.data() + state.uploaded, n);
    state.uploaded += n;
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto& state = *static_cast<SessionState*>(user);
    const double now = SecondsNow();
    // The connection's reply limit is the transfer's in a session with one; a reply that no transfer
    // precedes keeps the shorter limit here.
    const FtpConversation& conversation = state.outcome.conversation;
    if (AwaitsPlainReply(conversation) && now - state.commandSentAt >= NetworkTimeouts::ResponseSeconds()) {
        const std::string& command = conversation.Exchanges().back().command;
        state.unanswered = command.substr(0, command.find(' '));
        return 1;
    }
    state.stalled = state.stall.Stalled(now, downloaded + uploaded);
    return state.stalled ? 1 : 0;
}

} // namespace

FtpSessionOutcome RunFtpSession(const FtpSessionDef& def) {
    SessionState state;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Curl::Easy easy = Curl::MakeEasy();
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, def.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, def.userName.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, def.password.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_PROXY, ""); // not even one named by the environment
    // QUIT goes out when the operation is done, inside the perform, where the debug stream sees its reply.
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_FTPPORT, nullptr); // passive
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L); // binary
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(NetworkTimeouts::ResponseSeconds()));
    // libcurl has one limit for every reply of a connection, the one after a transfer included: that one
    // comes only once the server has taken in what still sat in the socket buffers, which can take long
    // after the last write. A session with a transfer gives libcurl the transfer's limit, and the progress
    // callback holds every reply that no transfer precedes to the shorter one.
    const bool transfers = def.listCommand || def.upload;
    const double replySeconds =
        transfers ? NetworkTimeouts::TransferSeconds() : NetworkTimeouts::ResponseSeconds();
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, std::lround(replySeconds)));
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state);
    // The debug stream is the only place libcurl shows every command with its reply.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &OnDebug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &state);
    if (def.enableSsl) {
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        TrustedCertificates::Apply(h);
    }

    Curl::List commands = Curl::MakeList(def.commands);
    if (!def.commands.empty())
        curl_easy_setopt(h, CURLOPT_POSTQUOTE, commands.get());
    if (def.listCommand) {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, def.listCommand->c_str());
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnReceive);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);
    } else if (def.upload) {
        state.upload = *def.upload;
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(def.upload->size()));
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &OnSend);
        curl_easy_setopt(h, CURLOPT_READDATA, &state);
    } else {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    }

    const CURLcode code = curl_easy_perform(h);
    // The easy handle goes first: a connection libcurl still holds would end with its QUIT here.
    easy.reset();
    FtpSessionOutcome outcome = std::move(state.outcome);
    outcome.code = code;
    if (code != CURLE_OK) {
        const auto last = outcome.conversation.LastReply();
        if (!state.unanswered.empty())
            outcome.error = fmt::format("no reply to {} came within {:g} s", state.unanswered,
                                        NetworkTimeouts::ResponseSeconds());
        else if (state.stalled)
            outcome.error = fmt::format("no data moved for {:g} s", NetworkTimeouts::TransferSeconds());
        else if (last && last->code == 421) // libcurl reports it as a time-out, whatever the server said
            outcome.error = "the server ended the session";
        else
            outcome.error = Curl::DescribeError(code, errorBuffer);
        // The error reply that caused the failure, not the QUIT's answer that may have followed it.
        const auto& exchanges = outcome.conversation.Exchanges();
        const auto refused = std::find_if(exchanges.rbegin(), exchanges.rend(), [](const FtpExchange& e) {
            return e.final && e.final->code >= 400;
        });
        if (refused != exchanges.rend())
            outcome.error += " (the server replied " + std::to_string(refused->final->code) + " " +
                             refused->final->text + ")";
    }
    return outcome;
}

} // namespace Tessivar::Utils
