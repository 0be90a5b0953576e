#include "engine/timer/CompositeSubscription.hpp"

#include <algorithm>
#include <utility>

namespace Engine {

CompositeSubscription::~CompositeSubscription() {
    Clear();
}

CompositeSubscription::CompositeSubscription(CompositeSubscription&& other) noexcept
    : held(std::exchange(other.held, {})), disposed(other.disposed) {
}

CompositeSubscription& CompositeSubscription::operator=(CompositeSubscription&& other) noexcept {
    if (this != &other) {
        Clear();
        held = std::exchange(other.held, {});
        disposed = other.disposed;
    }
    return *this;
}

void CompositeSubscription::Add(Disposable subscription) {
    if (disposed) {
        subscription.Dispose();
        return;
    }
    // Ticked one-shot timers need not be kept.
    std::erase_if(held, [](const Disposable& d) { return d.IsDisposed(); });
    held.push_back(std::move(subscription));
}

void CompositeSubscription::Clear() {
    // Moved out first: a cancellation may add to or clear this composite.
    auto cancelling = std::exchange(held, {});
    for (auto& subscription : cancelling)
        subscription.Dispose();
}

void CompositeSubscription::Dispose() {
    disposed = true;
    Clear();
}

std::size_t CompositeSubscription::Count() const {
    return static_cast<std::size_t>(
        std::count_if(held.begin(), held.end(), [](const Disposable& d) { return !d.IsDisposed(); }));
}

} // namespace Engine
