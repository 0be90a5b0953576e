#pragma once

namespace Tessivar::Utils {

/// The time limits of the HTTP and FTP clients, as the platform's clients have them: 100 s to wait for a
/// response (or for a whole call, where a client has only that one limit) and 300 s for each read or write
/// of a transfer.
namespace NetworkTimeouts {
double ResponseSeconds();
double TransferSeconds();
} // namespace NetworkTimeouts

/// Multiplies every network time limit by `factor` while it lives, so that a test can show a transfer of
/// minutes in seconds; what the limits do stays the same.
class ScopedNetworkTimeScale {
public:
    explicit ScopedNetworkTimeScale(double factor);
    ~ScopedNetworkTimeScale();
    ScopedNetworkTimeScale(const ScopedNetworkTimeScale&) = delete;
    ScopedNetworkTimeScale& operator=(const ScopedNetworkTimeScale&) = delete;

private:
    double previous;
};

} // namespace Tessivar::Utils
