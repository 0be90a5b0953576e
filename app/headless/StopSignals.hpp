#pragma once

#include <csignal>

namespace Headless {

/// SIGINT and SIGTERM, while this lives, only ask the play to stop: the frame loop ends its frame, the log
/// is written out to its last line, and the command exits on its own. The previous handlers come back
/// afterwards.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal that asked to stop, or 0.
    static int Received();
    /// The name of a signal this catches without its "SIG": "INT" or "TERM".
    static const char* Name(int signal);

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};

} // namespace Headless
