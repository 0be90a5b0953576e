#pragma once

#include "game/utils/collections/CollectionArguments.hpp"

#include <cstddef>
#include <deque>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace Tessivar::Utils {

/// The lazy sequence of `SkipLast`: all items of a source but its last `count`. Nothing is checked or read
/// until it is enumerated; each enumeration reads the source again from its start. Iterators of one
/// enumeration share the view's buffer, so the view must outlive them and stay in place.
template <std::ranges::view V>
requires std::ranges::input_range<V>
class SkipLastView : public std::ranges::view_interface<SkipLastView<V>> {
public:
    using value_type = std::ranges::range_value_t<V>;

    /// Walks one enumeration; reading the next item may read the source.
    class Iterator {
    public:
        using value_type = SkipLastView::value_type;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;
        explicit Iterator(SkipLastView* view) : parent(view) {}

        /// The oldest buffered item, which the buffer's surplus over `count` lets through.
        const value_type& operator*() const { return parent->buffer.front(); }
        Iterator& operator++() {
            parent->buffer.pop_front();
            parent->Fill();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

    private:
        bool AtEnd() const { return !parent->HasItem(); }

        SkipLastView* parent = nullptr;
    };

    SkipLastView() = default;
    SkipLastView(V from, int skipped) : source(std::move(from)), count(skipped) {}

    /// Starts an enumeration. Throws `ArgumentMissingError` naming "source" for a missing source, then
    /// `ArgumentOutOfRangeError` naming "count" for a negative count.
    Iterator begin() {
        Detail::RequireSource(source, "source");
        if (count < 0)
            throw ArgumentOutOfRangeError("count", "must not be negative");
        buffer.clear();
        current.emplace(std::ranges::begin(source));
        Fill();
        return Iterator(this);
    }
    /// The end of every enumeration.
    std::default_sentinel_t end() const { return {}; }

private:
    bool HasItem() const { return buffer.size() > static_cast<std::size_t>(count); }
    // Reads until the buffer holds one item more than `count`, or the source ends; what is left in the
    // buffer at the end is the dropped tail.
    void Fill() {
        while (!HasItem() && *current != std::ranges::end(source)) {
            buffer.emplace_back(**current);
            ++*current;
        }
    }

    V source{};
    int count = 0;
    std::deque<value_type> buffer;
    std::optional<std::ranges::iterator_t<V>> current;
};

/// All items of `source` but the last `count`, as a lazy sequence (see `SkipLastView`). A temporary source
/// is kept by the view; a named one is referred to.
template <std::ranges::viewable_range R>
requires std::ranges::input_range<R> SkipLastView<std::views::all_t<R>> SkipLast(R&& source, int count) {
    return SkipLastView<std::views::all_t<R>>(std::views::all(std::forward<R>(source)), count);
}

/// `SkipLast` over a source that may be missing (null), which fails when the result is enumerated.
template <RangePointer P> SkipLastView<PointerView<std::remove_pointer_t<P>>> SkipLast(P source, int count) {
    return SkipLastView<PointerView<std::remove_pointer_t<P>>>(PointerView<std::remove_pointer_t<P>>(source),
                                                               count);
}

} // namespace Tessivar::Utils
