#pragma once

#include <utility>

namespace Tessivar::Utils {

/// The common base of event arguments, so that a handler can take any of them.
class EventArgsBase {
public:
    virtual ~EventArgsBase() = default;
};

/// Event arguments made of two read-only values.
template <class T1, class T2> class EventArgs : public EventArgsBase {
public:
    EventArgs(T1 arg1, T2 arg2) : first(std::move(arg1)), second(std::move(arg2)) {}

    /// The first value given to the constructor.
    const T1& Arg1() const { return first; }
    /// The second value given to the constructor.
    const T2& Arg2() const { return second; }

private:
    T1 first;
    T2 second;
};

} // namespace Tessivar::Utils
