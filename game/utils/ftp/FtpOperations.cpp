#include "game/utils/ftp/FtpOperations.hpp"

#include "engine/core/Log.hpp"
#include "game/utils/ftp/FtpSession.hpp"
#include "game/utils/ftp/FtpStatusCode.hpp"
#include "game/utils/ftp/FtpTarget.hpp"
#include "game/utils/web/TextDecoding.hpp"
#include "game/utils/web/Url.hpp"

#include <fmt/format.h>
#include <optional>

namespace Tessivar::Utils {

namespace {

void Warn(const std::string& url, const std::string& failure) {
    Engine::Log::Warning(fmt::format("{}: {}", RedactUrl(url), failure));
}

void Tell(const std::string& url, const FtpReply& reply) {
    Engine::Log::Info(fmt::format("{}: {}, {}", RedactUrl(url), FtpStatusName(reply.code), reply.text));
}

bool RefusedCredentials(const std::string& url, const std::string& userName, const std::string& password) {
    const auto problem = CredentialsProblem(userName, password);
    if (problem)
        Warn(url, *problem);
    return problem.has_value();
}

/// Runs a session; logs a failure and gives nothing back for it.
std::optional<FtpSessionOutcome> Run(const std::string& url, const FtpSessionDef& def) {
    try {
        FtpSessionOutcome outcome = RunFtpSession(def);
        if (outcome.code == CURLE_OK)
            return outcome;
        Warn(url, outcome.error);
    } catch (const std::exception& e) {
        Warn(url, e.what());
    }
    return std::nullopt;
}

// A line ends at CR, LF or CRLF.
std::vector<std::string> NonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (!current.empty())
                lines.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

} // namespace

bool FtpMakeDirectory(const std::string& url, const std::string& userName, const std::string& password,
                      bool enableSsl) {
    if (FailsForSpace(url, {"ftp"}))
        return false;
    const FtpTarget target = ParseFtpTarget(url);
    if (RefusedCredentials(url, userName, password))
        return false;
    if (target.name.empty()) {
        Warn(url, "the address names no folder to create");
        return false;
    }
    if (!IsSendableName(target.name)) {
        Warn(url, "the folder name holds a line break or NUL");
        return false;
    }
    const FtpSessionDef def{.url = target.parentUrl,
                            .userName = userName,
                            .password = password,
                            .enableSsl = enableSsl,
                            .commands = {"MKD " + target.name}};
    const auto outcome = Run(url, def);
    if (!outcome)
        return false;
    const FtpExchange* mkd = outcome->conversation.Last("MKD");
    const std::optional<FtpReply> reply = mkd && mkd->final ? mkd->final : outcome->conversation.LastReply();
    if (reply && reply->code == 257)
        return true;
    Tell(url, reply.value_or(FtpReply{}));
    return false;
}

std::vector<std::string> FtpListDirectory(const std::string& url, const std::string& userName,
                                          const std::string& password, bool enableSsl) {
    if (FailsForSpace(url, {"ftp"}))
        return {};
    const FtpTarget target = ParseFtpTarget(url);
    if (RefusedCredentials(url, userName, password))
        return {};
    if (!IsSendableName(target.name)) {
        Warn(url, "the name holds a line break or NUL");
        return {};
    }
    const bool wholeFolder = target.folderForm || target.name.empty();
    const FtpSessionDef def{.url = wholeFolder ? target.url : target.parentUrl,
                            .userName = userName,
                            .password = password,
                            .enableSsl = enableSsl,
                            .listCommand = wholeFolder ? std::string("NLST") : "NLST " + target.name};
    const auto outcome = Run(url, def);
    if (!outcome)
        return {};
    const FtpExchange* nlst = outcome->conversation.Last("NLST");
    std::optional<FtpReply> opening;
    if (nlst && !nlst->preliminary.empty())
        opening = nlst->preliminary.front();
    else if (nlst && nlst->final)
        opening = nlst->final;
    // Both preliminary replies start the listing: 125 only says the data connection was open already,
    // which is the rule for a client that connects in passive mode before sending the command.
    if (opening && (opening->code == 150 || opening->code == 125))
        return NonEmptyLines(DecodeWithCharset(outcome->received, std::nullopt));
    Tell(url, opening.value_or(outcome->conversation.LastReply().value_or(FtpReply{})));
    return {};
}

bool FtpFolderExists(const std::string& url, const std::string& userName, const std::string& password,
                     bool enableSsl) {
    const FtpTarget target = ParseFtpTarget(url);
    if (CredentialsProblem(userName, password) || !IsSendableName(target.name))
        return false;
    try {
        // Changing into the folder (which libcurl does for an address ending with "/") is all it takes.
        const FtpSessionDef def{.url = target.folderForm ? target.url : target.url + "/",
                                .userName = userName,
                                .password = password,
                                .enableSsl = enableSsl};
        return RunFtpSession(def).code == CURLE_OK;
    } catch (const std::exception&) {
        return false;
    }
}

bool FtpUploadFile(const std::string& url, const std::string& userName, const std::string& password,
                   std::span<const std::uint8_t> data, bool enableSsl) {
    if (FailsForSpace(url, {"ftp"}))
        return false;
    const FtpTarget target = ParseFtpTarget(url);
    if (RefusedCredentials(url, userName, password))
        return false;
    if (target.folderForm || target.name.empty()) {
        Warn(url, "the address names no file to store");
        return false;
    }
    if (!IsSendableName(target.name)) {
        Warn(url, "the file name holds a line break or NUL");
        return false;
    }
    const FtpSessionDef def{.url = target.url,
                            .userName = userName,
                            .password = password,
                            .enableSsl = enableSsl,
                            .upload = data};
    const auto outcome = Run(url, def);
    if (!outcome)
        return false;
    const std::optional<FtpReply> last = outcome->conversation.LastReply();
    if (last && last->code == 221)
        return true;
    Tell(url, last.value_or(FtpReply{}));
    return false;
}

} // namespace Tessivar::Utils
