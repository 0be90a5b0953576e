#pragma once

#include "game/utils/collections/CollectionArguments.hpp"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <set>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Tessivar::Utils {

namespace Detail {
template <class K>
concept Hashable = std::equality_comparable<K> && requires(const K& key) {
    { std::hash<K>{}(key) } -> std::convertible_to<std::size_t>;
};

/// The keys met so far: hashed when the key type can be hashed, ordered when it can be ordered, and
/// compared one by one otherwise.
template <class K> class SeenKeys {
public:
    /// Records the key; true when it had not been met before.
    bool Insert(K key) {
        if constexpr (Hashable<K> || std::totally_ordered<K>) {
            return keys.insert(std::move(key)).second;
        } else {
            if (std::find(keys.begin(), keys.end(), key) != keys.end())
                return false;
            keys.push_back(std::move(key));
            return true;
        }
    }
    void Clear() { keys.clear(); }

private:
    using Store =
        std::conditional_t<Hashable<K>, std::unordered_set<K>,
                           std::conditional_t<std::totally_ordered<K>, std::set<K>, std::vector<K>>>;
    Store keys;
};
} // namespace Detail

/// The lazy sequence of `DistinctBy`: for each distinct key, in the order keys first occur, the first item
/// with that key. Nothing is checked or read until it is enumerated; each enumeration starts afresh. Its
/// iterators share the view's record of the keys met, so the view must outlive them and stay in place.
template <std::ranges::view V, class K>
requires std::ranges::input_range<V> && std::equality_comparable<K>
class DistinctByView : public std::ranges::view_interface<DistinctByView<V, K>> {
public:
    using KeySelector = std::function<K(std::ranges::range_reference_t<V>)>;

    /// The end of an enumeration: the end of the source.
    class Sentinel {
    public:
        Sentinel() = default;
        explicit Sentinel(std::ranges::sentinel_t<V> sourceEnd) : end(std::move(sourceEnd)) {}
        /// The end of the source.
        const std::ranges::sentinel_t<V>& Base() const { return end; }

    private:
        std::ranges::sentinel_t<V> end{};
    };

    /// Walks one enumeration, skipping the items whose key was met before.
    class Iterator {
    public:
        using value_type = std::ranges::range_value_t<V>;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;
        Iterator(DistinctByView* view, std::ranges::iterator_t<V> position)
            : parent(view), current(std::move(position)) {
            SkipSeen();
        }

        /// The current item of the source.
        decltype(auto) operator*() const { return *current; }
        Iterator& operator++() {
            ++current;
            SkipSeen();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, const Sentinel& end) { return it.current == end.Base(); }

    private:
        void SkipSeen() {
            const auto sourceEnd = std::ranges::end(parent->source);
            while (current != sourceEnd && !parent->seen.Insert(parent->keySelector(*current)))
                ++current;
        }

        DistinctByView* parent = nullptr;
        std::ranges::iterator_t<V> current{};
    };

    DistinctByView() = default;
    DistinctByView(V from, KeySelector selector)
        : source(std::move(from)), keySelector(std::move(selector)) {}

    /// Starts an enumeration. Throws `ArgumentMissingError` naming "items" for a missing source, then
    /// "keySelector" for a missing key selector.
    Iterator begin() {
        Detail::RequireSource(source, "items");
        RequireCallback(keySelector, "keySelector");
        seen.Clear();
        return Iterator(this, std::ranges::begin(source));
    }
    /// The end of every enumeration.
    Sentinel end() { return Sentinel(std::ranges::end(source)); }

private:
    V source{};
    KeySelector keySelector;
    Detail::SeenKeys<K> seen;
};

namespace Detail {
template <class R, class F>
using KeyOf = std::remove_cvref_t<std::invoke_result_t<F&, std::ranges::range_reference_t<R>>>;
} // namespace Detail

/// For each distinct key, in the order keys first occur, the first item with that key, as a lazy
/// sequence (see `DistinctByView`). A temporary source is kept by the view; a named one is referred to.
template <std::ranges::viewable_range R, class F>
requires std::ranges::input_range<R> && std::invocable<F&, std::ranges::range_reference_t<R>>
    DistinctByView<std::views::all_t<R>, Detail::KeyOf<R, F>> DistinctBy(R&& items, F keySelector) {
    return {std::views::all(std::forward<R>(items)), std::move(keySelector)};
}

/// `DistinctBy` over a source that may be missing (null), which fails when the result is enumerated.
template <RangePointer P, class F>
requires std::invocable<F&, std::ranges::range_reference_t<std::remove_pointer_t<P>>>
    DistinctByView<PointerView<std::remove_pointer_t<P>>, Detail::KeyOf<std::remove_pointer_t<P>, F>>
    DistinctBy(P items, F keySelector) {
    return {PointerView<std::remove_pointer_t<P>>(items), std::move(keySelector)};
}

} // namespace Tessivar::Utils
