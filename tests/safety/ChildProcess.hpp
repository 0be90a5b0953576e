#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace SafetyTests {

/// A program started with arguments and one extra environment variable, whose standard output the test reads
/// line by line without blocking (its standard error goes to /dev/null). A child still running when this goes
/// is killed and reaped, so that a failing test leaves nothing behind. Throws std::runtime_error when it
/// cannot be started.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& variable, const std::string& value);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The descriptor of its output, to wait on.
    int Output() const { return out; }
    /// The whole lines of output there now, without waiting.
    std::vector<std::string> TakeLines();
    /// Whether the output has ended (the child closed it or died).
    bool Ended() const { return ended; }
    /// Sends `signal` and waits for the end; the status waitpid gives, or -1 when it was reaped already.
    int SignalAndReap(int signal);
    /// Sends SIGKILL and waits for the end; true when the signal is what ended it.
    bool KillAndReap();

private:
    pid_t pid = -1;
    int out = -1;
    std::string buffered;
    bool ended = false;
};

} // namespace SafetyTests
