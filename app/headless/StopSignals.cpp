#include "app/headless/StopSignals.hpp"

namespace Headless {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void AskToStop(int signal) {
    received = signal;
}

} // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction ask {};
    ask.sa_handler = AskToStop;
    sigemptyset(&ask.sa_mask);
    // A write to the log that the signal interrupts goes on, so that no line is lost or cut.
    ask.sa_flags = SA_RESTART;
    sigaction(SIGINT, &ask, &previousInterrupt);
    sigaction(SIGTERM, &ask, &previousTerminate);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

int StopSignals::Received() {
    return received;
}

const char* StopSignals::Name(int signal) {
    return signal == SIGINT ? "INT" : "TERM";
}

} // namespace Headless
