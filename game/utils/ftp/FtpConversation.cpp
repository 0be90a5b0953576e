#include "game/utils/ftp/FtpConversation.hpp"

#include <algorithm>
#include <cctype>

namespace Tessivar::Utils {

namespace {

bool HasCode(std::string_view line) {
    return line.size() >= 3 && std::all_of(line.begin(), line.begin() + 3, [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

std::string_view Verb(std::string_view command) {
    return command.substr(0, command.find(' '));
}

bool SameVerb(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

void FtpConversation::Sent(std::string_view data) {
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        std::string_view line = data.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? data.size() : end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        FtpExchange exchange;
        exchange.command = SameVerb(Verb(line), "PASS") ? "PASS ***" : std::string(line);
        exchanges.push_back(std::move(exchange));
    }
}

void FtpConversation::Received(std::string_view data) {
    for (const char c : data) {
        if (c == '\n') {
            std::string_view line = pendingText;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            Line(line);
            pendingText.clear();
        } else {
            pendingText.push_back(c);
        }
    }
}

void FtpConversation::Line(std::string_view line) {
    if (openMultiLine) {
        // A multi-line reply ends at a line with the same code and a space (or nothing) after it.
        const bool last = HasCode(line) && std::stoi(std::string(line.substr(0, 3))) == openMultiLine->code &&
                          (line.size() == 3 || line[3] == ' ');
        const std::string_view text = last ? line.substr(std::min<std::size_t>(4, line.size())) : line;
        if (!text.empty()) {
            if (!openMultiLine->text.empty())
                openMultiLine->text += ' ';
            openMultiLine->text += std::string(text);
        }
        if (last) {
            FtpReply reply = std::move(*openMultiLine);
            openMultiLine.reset();
            Complete(std::move(reply));
        }
        return;
    }
    if (!HasCode(line))
        return; // not a reply line; nothing examines it
    FtpReply reply{std::stoi(std::string(line.substr(0, 3))),
                   std::string(line.substr(std::min<std::size_t>(4, line.size())))};
    if (line.size() > 3 && line[3] == '-') {
        openMultiLine = std::move(reply);
        return;
    }
    Complete(std::move(reply));
}

void FtpConversation::Complete(FtpReply reply) {
    lastReply = reply;
    // Replies come in the order of the commands: this one answers the oldest command still open.
    auto open =
        std::find_if(exchanges.begin(), exchanges.end(), [](const FtpExchange& e) { return !e.final; });
    if (open == exchanges.end())
        open = exchanges.insert(exchanges.end(), FtpExchange{});
    FtpExchange& exchange = *open;
    if (reply.code >= 100 && reply.code < 200)
        exchange.preliminary.push_back(std::move(reply));
    else
        exchange.final = std::move(reply);
}

const FtpExchange* FtpConversation::Last(std::string_view verb) const {
    for (auto it = exchanges.rbegin(); it != exchanges.rend(); ++it)
        if (!it->command.empty() && SameVerb(Verb(it->command), verb))
            return &*it;
    return nullptr;
}

} // namespace Tessivar::Utils
