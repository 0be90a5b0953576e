#pragma once

#include "engine/timer/Disposable.hpp"

#include <cstddef>
#include <vector>

namespace Engine {

/// Holds several subscriptions and cancels them together. Meant as a member of the component that
/// subscribes: it cancels what it still holds when it goes.
class CompositeSubscription {
public:
    CompositeSubscription() = default;
    ~CompositeSubscription();
    CompositeSubscription(const CompositeSubscription&) = delete;
    CompositeSubscription& operator=(const CompositeSubscription&) = delete;
    CompositeSubscription(CompositeSubscription&& other) noexcept;
    CompositeSubscription& operator=(CompositeSubscription&& other) noexcept;

    /// Holds `subscription`; once this composite is disposed, cancels it at once instead.
    void Add(Disposable subscription);
    /// Cancels and removes every held subscription; the composite stays usable.
    void Clear();
    /// Cancels every held subscription and every one added later.
    void Dispose();
    bool IsDisposed() const { return disposed; }
    /// Held subscriptions that are not cancelled or over yet.
    std::size_t Count() const;

private:
    std::vector<Disposable> held;
    bool disposed = false;
};

} // namespace Engine
