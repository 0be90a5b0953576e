#pragma once

#include "engine/core/Ref.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// Identifies one subscription of an event; passing it to `-=` unsubscribes.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A multicast callback. Starts with no handler, so raising it never fails. Handlers run in subscription
/// order over a snapshot: subscribing or unsubscribing while it is raised takes effect at the next raise,
/// except that a handler removed during a raise is not called afterwards in that raise.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions belong to one event object; copying an owner must not copy its listeners.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    Subscription operator+=(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++lastId, std::move(handler), true});
        entries.push_back(entry);
        return {entry->id};
    }

    void operator-=(Subscription subscription) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const auto& e) { return e->id == subscription.id; });
        if (it != entries.end()) {
            (*it)->live = false;
            entries.erase(it);
        }
    }

    void Invoke(Args... args) const {
        auto snapshot = entries;
        for (const auto& entry : snapshot)
            if (entry->live)
                entry->handler(args...);
    }

    void Clear() {
        for (auto& e : entries)
            e->live = false;
        entries.clear();
    }
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    uint64_t lastId = 0;
};

/// A subscription that ends when this object goes: the subscriber holds it as a member.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    template <class... Args>
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : unsubscribe(std::make_shared<std::function<void()>>()) {
        Subscription s = event += std::move(handler);
        Event<Args...>* target = &event;
        *unsubscribe = [target, s] {
            *target -= s;
        };
    }
    ScopedSubscription(ScopedSubscription&&) noexcept = default;
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        Reset();
        unsubscribe = std::move(other.unsubscribe);
        return *this;
    }
    ~ScopedSubscription() { Reset(); }
    void Reset() {
        if (unsubscribe && *unsubscribe)
            (*unsubscribe)();
        unsubscribe.reset();
    }

private:
    std::shared_ptr<std::function<void()>> unsubscribe;
};

/// A listener set in authored data: a target object and the call to make on it. Kept as data, so that a
/// copied object's listeners can point at the copy's objects.
struct AuthoredCall {
    Ref<Object> target;
    std::function<void(Object& target)> invoke;
};

/// A UI-style listener list: authored listeners (set by the content loader) and run-time ones;
/// `RemoveAllListeners` removes only the run-time ones, as the authored wiring belongs to the scene.
/// Authored calls take no arguments of the raise (their argument, if any, is authored with them).
template <class... Args> class ListenerList {
public:
    using Handler = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) : ListenerList() {}
    ListenerList& operator=(const ListenerList&) { return *this; }

    Subscription AddListener(Handler handler) {
        listeners.push_back({++lastId, std::move(handler)});
        return {lastId};
    }
    void RemoveListener(Subscription s) {
        std::erase_if(listeners, [&](const Listener& l) { return l.id == s.id; });
    }
    /// Removes the run-time listeners.
    void RemoveAllListeners() { listeners.clear(); }
    void AddAuthored(AuthoredCall call) { authored.push_back(std::move(call)); }
    const std::vector<AuthoredCall>& Authored() const { return authored; }
    void ClearAuthored() { authored.clear(); }
    std::size_t RuntimeCount() const { return listeners.size(); }

    /// Authored listeners first, in authored order (a destroyed target is skipped), then run-time ones
    /// in the order they were added.
    void Invoke(Args... args) const {
        auto authoredSnapshot = authored;
        auto snapshot = listeners;
        for (const auto& call : authoredSnapshot)
            if (Object* target = call.target.Get())
                call.invoke(*target);
        for (const auto& l : snapshot)
            l.handler(args...);
    }

private:
    struct Listener {
        uint64_t id;
        Handler handler;
    };
    std::vector<AuthoredCall> authored;
    std::vector<Listener> listeners;
    uint64_t lastId = 0;
};

} // namespace Engine
