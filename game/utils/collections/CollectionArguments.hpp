#pragma once

#include "game/utils/collections/CollectionErrors.hpp"

#include <concepts>
#include <functional>
#include <ranges>
#include <type_traits>

namespace Tessivar::Utils {

/// Where the collection operations draw their random numbers; `Engine::Random` is one, tests script others.
template <class R>
concept RandomSource = requires(R& random, int i, float f) {
    { random.Range(i, i) } -> std::convertible_to<int>;
    { random.Range(f, f) } -> std::convertible_to<float>;
    { random.Value() } -> std::convertible_to<float>;
};

/// A pointer to a range: how a caller passes a sequence that may be missing (null).
template <class P>
concept RangePointer = std::is_pointer_v<P> && std::ranges::range<std::remove_pointer_t<P>>;

namespace Detail {
template <class F> struct IsStdFunction : std::false_type {};
template <class S> struct IsStdFunction<std::function<S>> : std::true_type {};
} // namespace Detail

/// True for a callback that can be empty and is: a null function pointer or an empty `std::function`.
template <class F> bool IsMissingCallback(const F& callback) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>)
        return callback == nullptr;
    else if constexpr (Detail::IsStdFunction<F>::value)
        return !callback;
    else
        return false;
}

/// Throws `ArgumentMissingError` naming `paramName` when the callback is missing.
template <class F> void RequireCallback(const F& callback, const char* paramName) {
    if (IsMissingCallback(callback))
        throw ArgumentMissingError(paramName);
}

/// A view of a range the caller owns, reached through a pointer that may be null. Lazy operations take it
/// so that a missing sequence is reported when they are enumerated, not when they are built.
template <std::ranges::range R> class PointerView : public std::ranges::view_interface<PointerView<R>> {
public:
    PointerView() = default;
    explicit PointerView(R* range) : target(range) {}

    /// Whether no range was given.
    bool Missing() const { return target == nullptr; }
    /// The start of the range; only valid when it is not missing.
    auto begin() const { return std::ranges::begin(*target); }
    /// The end of the range; only valid when it is not missing.
    auto end() const { return std::ranges::end(*target); }

private:
    R* target = nullptr;
};

namespace Detail {
/// Throws `ArgumentMissingError` when `source` is a `PointerView` with no range behind it.
template <class V> void RequireSource(const V& source, const char* paramName) {
    if constexpr (requires { source.Missing(); })
        if (source.Missing())
            throw ArgumentMissingError(paramName);
}
} // namespace Detail

} // namespace Tessivar::Utils
