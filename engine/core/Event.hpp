// One lifetime rule for everything code starts: a subscription, a timer, a tween or a sequence belongs to an
// owner and ends with it. Here: `Subscribe(owner, ...)` binds a handler to an engine object and it ends when
// that object is destroyed; `+=` hands back a `Connection` that its holder keeps as a member, and it ends
// when the connection goes. A connection never outlives its event: once the event is gone it reads closed.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// Identifies one subscription of an event; `Unsubscribe` (or `-=`) ends it.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace Detail {
/// What a connection needs of an event: removing one subscription by id.
class Subscribable {
public:
    virtual ~Subscribable() = default;
    virtual void Remove(uint64_t id) = 0;
};

/// The handlers of one event; connections watch it weakly, so none outlives it.
template <class... Args> class HandlerList final : public Subscribable {
public:
    using Handler = std::function<void(Args...)>;

    struct Entry {
        uint64_t id;
        Handler handler;
        Ref<Object> owner; ///< unset for a connection's handler
        bool once;
        bool live;
        bool OwnerGone() const { return owner.WasSet() && !owner; }
    };

    uint64_t Add(Handler handler, Object* owner, bool once) {
        entries.push_back(
            std::make_shared<Entry>(Entry{++lastId, std::move(handler), Ref<Object>(owner), once, true}));
        return lastId;
    }
    void Remove(uint64_t id) override {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->id == id; });
        if (it != entries.end()) {
            (*it)->live = false;
            entries.erase(it);
        }
    }
    void Clear() {
        for (auto& e : entries)
            e->live = false;
        entries.clear();
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->OwnerGone(); }));
    }
    void Invoke(Args... args) {
        std::erase_if(entries, [](const auto& e) { return e->OwnerGone(); });
        auto snapshot = entries;
        for (const auto& entry : snapshot) {
            if (!entry->live || entry->OwnerGone())
                continue;
            if (entry->once)
                Remove(entry->id);
            entry->handler(args...);
        }
    }

private:
    std::vector<std::shared_ptr<Entry>> entries;
    uint64_t lastId = 0;
};
} // namespace Detail

/// A subscription its holder owns: it ends when the connection is destroyed, reset or assigned over, and
/// reads closed once its event has gone.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::Subscribable> source, uint64_t subscription)
        : event(std::move(source)), id(subscription) {}
    Connection(Connection&& other) noexcept : event(std::move(other.event)), id(std::exchange(other.id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            event = std::move(other.event);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    /// Ends the subscription now.
    void Reset() {
        if (auto live = event.lock(); live && id)
            live->Remove(id);
        event.reset();
        id = 0;
    }
    /// Still subscribed to an event that still exists.
    bool Connected() const { return id != 0 && !event.expired(); }

private:
    std::weak_ptr<Detail::Subscribable> event;
    uint64_t id = 0;
};

/// A multicast callback. Starts with no handler, so raising it never fails. Handlers run in subscription
/// order over a snapshot: subscribing while it is raised takes effect at the next raise, and a handler
/// removed (or whose owner went) during a raise is not called afterwards in that raise.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions belong to one event object; copying an owner must not copy its listeners.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    /// `handler` runs on every raise until `owner` is destroyed or the subscription is ended.
    Subscription Subscribe(Object& owner, Handler handler) {
        return {handlers->Add(std::move(handler), &owner, false)};
    }
    /// The same, for the next raise only.
    Subscription SubscribeOnce(Object& owner, Handler handler) {
        return {handlers->Add(std::move(handler), &owner, true)};
    }
    /// A subscription owned by the returned connection.
    Connection operator+=(Handler handler) {
        const uint64_t id = handlers->Add(std::move(handler), nullptr, false);
        return Connection(std::weak_ptr<Detail::Subscribable>(handlers), id);
    }
    void Unsubscribe(Subscription subscription) { handlers->Remove(subscription.id); }
    void operator-=(Subscription subscription) { Unsubscribe(subscription); }

    void Invoke(Args... args) const {
        // Held for the raise: a handler may destroy the object that owns this event.
        auto keep = handlers;
        keep->Invoke(args...);
    }

    void Clear() { handlers->Clear(); }
    /// Subscriptions whose owner is still there.
    std::size_t Count() const { return handlers->Count(); }

private:
    std::shared_ptr<Detail::HandlerList<Args...>> handlers = std::make_shared<Detail::HandlerList<Args...>>();
};

/// A listener set in authored data: a target object and the call to make on it. Kept as data, so that a
/// copied object's listeners can point at the copy's objects.
struct AuthoredCall {
    Ref<Object> target;
    std::function<void(Object& target)> invoke;
};

/// A UI-style listener list: authored listeners (set by the content loader) and run-time ones, owned as an
/// event's subscriptions are. `RemoveAllListeners` removes only the run-time ones, as the authored wiring
/// belongs to the scene. Authored calls take no arguments of the raise (their argument, if any, is authored
/// with them).
template <class... Args> class ListenerList {
public:
    using Handler = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) : ListenerList() {}
    ListenerList& operator=(const ListenerList&) { return *this; }

    /// `handler` is heard until `owner` is destroyed or `RemoveListener` ends it.
    Subscription AddListener(Object& owner, Handler handler) {
        return listeners.Subscribe(owner, std::move(handler));
    }
    /// A listener owned by the returned connection.
    Connection AddListener(Handler handler) { return listeners += std::move(handler); }
    void RemoveListener(Subscription s) { listeners.Unsubscribe(s); }
    /// Removes the run-time listeners.
    void RemoveAllListeners() { listeners.Clear(); }
    void AddAuthored(AuthoredCall call) { authored.push_back(std::move(call)); }
    const std::vector<AuthoredCall>& Authored() const { return authored; }
    void ClearAuthored() { authored.clear(); }
    /// Run-time listeners whose owner is still there.
    std::size_t RuntimeCount() const { return listeners.Count(); }

    /// Authored listeners first, in authored order (a destroyed target is skipped), then run-time ones
    /// in the order they were added.
    void Invoke(Args... args) const {
        auto authoredSnapshot = authored;
        for (const auto& call : authoredSnapshot)
            if (Object* target = call.target.Get())
                call.invoke(*target);
        listeners.Invoke(args...);
    }

private:
    std::vector<AuthoredCall> authored;
    Event<Args...> listeners;
};

} // namespace Engine
