#pragma once

#include "game/utils/collections/CollectionArguments.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <queue>
#include <ranges>
#include <utility>

namespace Tessivar::Utils {

/// A new first-in-first-out queue of the items, in enumeration order.
template <std::ranges::input_range R> std::queue<std::ranges::range_value_t<R>> ToQueue(R&& items) {
    std::queue<std::ranges::range_value_t<R>> queue;
    for (auto&& item : items)
        queue.push(std::forward<decltype(item)>(item));
    return queue;
}

/// The 0-based index of the first item for which the predicate holds, or -1. Throws
/// `ArgumentMissingError` naming "predicate" for a missing predicate.
template <std::ranges::input_range R, class P>
requires std::predicate<P&, std::ranges::range_reference_t<R>> std::ptrdiff_t FindIndex(R&& items,
                                                                                        P predicate) {
    RequireCallback(predicate, "predicate");
    std::ptrdiff_t index = 0;
    for (auto&& item : items) {
        if (std::invoke(predicate, item))
            return index;
        ++index;
    }
    return -1;
}

/// `FindIndex` over a sequence that may be missing: throws `ArgumentMissingError` naming "items" for a
/// null `items`, then "predicate" for a missing predicate.
template <RangePointer R, class P>
requires std::predicate<P&, std::ranges::range_reference_t<std::remove_pointer_t<R>>> std::ptrdiff_t
FindIndex(R items, P predicate) {
    if (items == nullptr)
        throw ArgumentMissingError("items");
    return FindIndex(*items, std::move(predicate));
}

/// The 0-based index of the first item equal to `item`, or -1.
template <std::ranges::input_range R, class T>
requires std::equality_comparable_with < std::ranges::range_reference_t<R>,
const T& > std::ptrdiff_t IndexOf(R&& items, const T& item) {
    return FindIndex(std::forward<R>(items), [&item](const auto& candidate) { return candidate == item; });
}

/// `IndexOf` over a sequence that may be missing: throws `ArgumentMissingError` naming "items" for null.
template <RangePointer R, class T>
requires std::equality_comparable_with < std::ranges::range_reference_t<std::remove_pointer_t<R>>,
const T& > std::ptrdiff_t IndexOf(R items, const T& item) {
    if (items == nullptr)
        throw ArgumentMissingError("items");
    return IndexOf(*items, item);
}

} // namespace Tessivar::Utils
