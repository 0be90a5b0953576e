#pragma once

#include <memory>

namespace Engine {

class CompositeSubscription;

/// A handle to something that can be cancelled, such as a timer subscription. Copies share the same
/// subscription; letting a handle go does not cancel it (hold it in a `CompositeSubscription`, or bind
/// the subscription to an owner object, to end it with its holder).
class Disposable {
public:
    /// What a handle cancels.
    class Target {
    public:
        virtual ~Target() = default;
        /// Cancels; repeated calls do nothing.
        virtual void Dispose() = 0;
        /// Cancelled, or over by itself (a one-shot timer that has ticked).
        virtual bool IsDisposed() const = 0;
    };

    /// An empty handle: reads disposed.
    Disposable() = default;
    explicit Disposable(std::shared_ptr<Target> cancellable) : target(std::move(cancellable)) {}

    /// Cancels the subscription; it never delivers again.
    void Dispose();
    bool IsDisposed() const;
    /// Hands a copy to `composite`, so that clearing or disposing it cancels this too.
    Disposable& AddTo(CompositeSubscription& composite);

private:
    std::shared_ptr<Target> target;
};

} // namespace Engine
