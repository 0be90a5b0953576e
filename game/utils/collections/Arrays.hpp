#pragma once

#include "game/utils/collections/CollectionArguments.hpp"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessivar::Utils {

/// A range of ranges whose items are of type T, such as a vector of arrays of T.
template <class L, class T>
concept RangeOfRangesOf =
    std::ranges::input_range<L> && std::ranges::input_range<std::ranges::range_reference_t<L>> &&
    std::convertible_to<std::ranges::range_reference_t<std::ranges::range_reference_t<L>>, T>;

/// A new array: the items of `x` followed by the items of each array of `list`, in order.
template <std::ranges::input_range X, RangeOfRangesOf<std::ranges::range_value_t<X>> L>
std::vector<std::ranges::range_value_t<X>> Concat(const X& x, const L& list) {
    std::vector<std::ranges::range_value_t<X>> result;
    if constexpr (std::ranges::sized_range<const X> && std::ranges::forward_range<const L> &&
                  std::ranges::sized_range<std::ranges::range_reference_t<const L>>) {
        std::size_t length = std::ranges::size(x);
        for (auto&& array : list)
            length += std::ranges::size(array);
        result.reserve(length);
    }
    result.insert(result.end(), std::ranges::begin(x), std::ranges::end(x));
    for (auto&& array : list)
        result.insert(result.end(), std::ranges::begin(array), std::ranges::end(array));
    return result;
}

/// `Concat` with the arrays listed in place: `Concat(iv, {cipher})`.
template <std::ranges::input_range X>
std::vector<std::ranges::range_value_t<X>>
Concat(const X& x, std::initializer_list<std::span<const std::ranges::range_value_t<X>>> list) {
    return Concat(x, std::span(list.begin(), list.size()));
}

/// `Concat` over arguments that may be missing (null): throws `ArgumentMissingError` naming "x" for a null
/// `x`, then "list" for a null `list`.
template <RangePointer PX, RangePointer PL>
requires RangeOfRangesOf<std::remove_pointer_t<PL>, std::ranges::range_value_t<std::remove_pointer_t<PX>>>
    std::vector<std::ranges::range_value_t<std::remove_pointer_t<PX>>> Concat(PX x, PL list) {
    if (x == nullptr)
        throw ArgumentMissingError("x");
    if (list == nullptr)
        throw ArgumentMissingError("list");
    return Concat(*x, *list);
}

namespace Detail {
template <std::default_initializable T> void ResizeArray(std::vector<T>& arr, std::size_t size) {
    std::vector<T> resized(size);
    std::move(arr.begin(), arr.begin() + static_cast<std::ptrdiff_t>(std::min(size, arr.size())),
              resized.begin());
    arr = std::move(resized);
}
} // namespace Detail

/// Replaces `arr` by a new array of max(size, 0) items: the old items while they last, then default values.
template <std::default_initializable T> void ChangeArraySize(std::vector<T>& arr, int size) {
    Detail::ResizeArray(arr, static_cast<std::size_t>(std::max(size, 0)));
}

/// Replaces `arr` by a new array one item longer, holding `obj` last.
template <std::default_initializable T, class U>
requires std::assignable_from<T&, U&&>
void ArrayAdd(std::vector<T>& arr, U&& obj) {
    Detail::ResizeArray(arr, arr.size() + 1);
    arr.back() = std::forward<U>(obj);
}

} // namespace Tessivar::Utils
