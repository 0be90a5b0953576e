#include "game/utils/web/NetworkTimeouts.hpp"

#include <atomic>

namespace Tessivar::Utils {

namespace {

constexpr double ResponseLimit = 100;
constexpr double TransferLimit = 300;

std::atomic<double> scale{1.0};

} // namespace

double NetworkTimeouts::ResponseSeconds() {
    return ResponseLimit * scale.load();
}

double NetworkTimeouts::TransferSeconds() {
    return TransferLimit * scale.load();
}

ScopedNetworkTimeScale::ScopedNetworkTimeScale(double factor) : previous(scale.exchange(factor)) {
}

ScopedNetworkTimeScale::~ScopedNetworkTimeScale() {
    scale.store(previous);
}

} // namespace Tessivar::Utils
