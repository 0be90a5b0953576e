#pragma once

#include "engine/core/Random.hpp"
#include "game/utils/collections/CollectionArguments.hpp"
#include "game/utils/collections/Sequences.hpp"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>

namespace Tessivar::Utils {

/// A list whose items can be reached by index and removed: `std::vector`, `std::deque`.
template <class L>
concept EditableList = std::ranges::random_access_range<L> && std::ranges::sized_range<L> &&
    requires(L& list) {
    list.erase(std::ranges::begin(list), std::ranges::end(list));
};

/// Whether `Shuffle` may shuffle the caller's list itself.
enum class ShuffleMode {
    InPlace,   ///< the caller's list is shuffled
    Unaltered, ///< a copy is shuffled and the caller's list stays as it was
};

/// Shuffles the list (or, with `ShuffleMode::Unaltered`, a copy of it) by swapping, from the last index
/// i down to 1, item i with item floor(Value() * (i + 1)), and returns the shuffled list.
template <std::ranges::random_access_range L, RandomSource R = Engine::Random>
requires std::ranges::sized_range<L> && std::copy_constructible<L> &&(!std::is_const_v<L>)L
    Shuffle(L& list, ShuffleMode mode, R& random = Engine::Random::Shared()) {
    auto shuffle = [&random](L& items) {
        auto first = std::ranges::begin(items);
        for (std::size_t i = std::ranges::size(items); i-- > 1;) {
            auto j = static_cast<std::size_t>(
                std::floor(static_cast<float>(random.Value()) * static_cast<float>(i + 1)));
            // Value() is below 1, which keeps j <= i even after float rounding; a source that does reach 1
            // must still not index past i.
            j = std::min(j, i);
            std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(i),
                                   first + static_cast<std::ptrdiff_t>(j));
        }
    };
    if (mode == ShuffleMode::Unaltered) {
        L copy = list;
        shuffle(copy);
        return copy;
    }
    shuffle(list);
    return list;
}

/// Removes the first item for which the predicate holds, if any. Throws `ArgumentMissingError` naming
/// "predicate" for a missing predicate.
template <EditableList L, class P>
requires std::predicate<P&, std::ranges::range_reference_t<L>>
void Remove(L& list, P predicate) {
    std::ptrdiff_t index = FindIndex(list, std::move(predicate));
    if (index >= 0)
        list.erase(std::ranges::begin(list) + index);
}

/// Removes every item for which the predicate holds, keeping the order of the others; the predicate sees
/// each item once, in list order. Throws `ArgumentMissingError` naming "predicate" for a missing predicate.
template <EditableList L, class P>
requires std::predicate<P&, std::ranges::range_reference_t<L>>
void RemoveAll(L& list, P predicate) {
    RequireCallback(predicate, "predicate");
    // Removing by the predicate's own verdict, not by equality with the matched items, so an item that
    // merely equals a matched one stays, and a match is never left behind in its place.
    auto kept = std::ranges::begin(list);
    const auto last = std::ranges::end(list);
    for (auto it = kept; it != last; ++it) {
        if (std::invoke(predicate, *it))
            continue;
        if (kept != it)
            *kept = std::ranges::iter_move(it);
        ++kept;
    }
    list.erase(kept, last);
}

} // namespace Tessivar::Utils
