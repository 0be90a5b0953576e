#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Utils {

/// One complete reply of an FTP server.
struct FtpReply {
    int code = 0;
    /// The reply's text without the code; the lines of a multi-line reply joined with a space.
    std::string text;
    friend bool operator==(const FtpReply&, const FtpReply&) = default;
};

/// A command sent on the control connection and the replies that answered it.
struct FtpExchange {
    /// The command line without its line break ("MKD a"); a password is shown as "PASS ***". Empty for
    /// the server's greeting and for replies nobody asked for.
    std::string command;
    /// Positive preliminary replies (1xx), such as 150 before a transfer.
    std::vector<FtpReply> preliminary;
    /// The reply that completed the command, when it came.
    std::optional<FtpReply> final;
};

/// The control-connection talk of one FTP session, rebuilt from what the client sent and received, so
/// that an operation can examine the reply to a particular command.
class FtpConversation {
public:
    /// Text the client sent (one or more command lines).
    void Sent(std::string_view data);
    /// Text the client received (reply lines, possibly split or joined arbitrarily).
    void Received(std::string_view data);

    /// Every exchange so far, in order.
    const std::vector<FtpExchange>& Exchanges() const { return exchanges; }
    /// The last exchange whose command has the verb `verb` (compared without case), if any.
    const FtpExchange* Last(std::string_view verb) const;
    /// The last complete reply received on the connection.
    std::optional<FtpReply> LastReply() const { return lastReply; }

private:
    void Line(std::string_view line);
    void Complete(FtpReply reply);

    std::vector<FtpExchange> exchanges;
    std::string pendingText; // a line not finished yet
    std::optional<FtpReply> openMultiLine;
    std::optional<FtpReply> lastReply;
};

} // namespace Tessivar::Utils
