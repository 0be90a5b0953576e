#pragma once

#include "game/utils/reflection/ReflectionErrors.hpp"
#include "game/utils/reflection/ScalarConversion.hpp"

#include <any>
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Tessivar::Utils {

/// How GetObjectValue and SetObjectValue step through a member that holds a sequence. A std::any cannot
/// be iterated without knowing its type, so sequence types are made known here.
struct SequenceAccess {
    /// The number of elements of the held sequence.
    std::function<std::size_t(const std::any& sequence)> count;
    /// A copy of element `index` (below count).
    std::function<std::any(const std::any& sequence, std::size_t index)> at;
    /// Replaces element `index`; throws std::out_of_range past the end and InvalidConversionError for a value
    /// of another type. Empty for a sequence that is not a list (it has no positions to write).
    std::function<void(std::any& sequence, std::size_t index, const std::any& value)> setAt;
};

namespace Detail {
template <class C> struct IsList : std::false_type {};
template <class X, class A> struct IsList<std::vector<X, A>> : std::true_type {};
template <class X, class A> struct IsList<std::deque<X, A>> : std::true_type {};
template <class X, std::size_t N> struct IsList<std::array<X, N>> : std::true_type {};

void AddSequenceAccess(std::type_index type, SequenceAccess access);
} // namespace Detail

/// Makes the container type C known as a sequence of its elements (replacing an earlier entry). std::vector,
/// std::deque and std::array are lists, whose elements can be written by position; any other container
/// (std::list, std::set, ...) is a sequence that can only be read. Vectors of bool, the integer types, float,
/// double, std::string and Engine::DateTime are known from the start, and so is std::string, as the
/// sequence of its characters.
template <class C> void RegisterSequenceType() {
    using Element = typename C::value_type;
    SequenceAccess access;
    access.count = [](const std::any& sequence) {
        const C& items = std::any_cast<const C&>(sequence);
        return static_cast<std::size_t>(std::distance(std::begin(items), std::end(items)));
    };
    access.at = [](const std::any& sequence, std::size_t index) {
        const C& items = std::any_cast<const C&>(sequence);
        return std::any(Element(*std::next(std::begin(items), static_cast<std::ptrdiff_t>(index))));
    };
    if constexpr (Detail::IsList<C>::value)
        access.setAt = [](std::any& sequence, std::size_t index, const std::any& value) {
            C& items = std::any_cast<C&>(sequence);
            if (index >= items.size())
                throw std::out_of_range("Index " + std::to_string(index) + " is past the end of a list of " +
                                        std::to_string(items.size()));
            if (value.type() != typeid(Element))
                throw InvalidConversionError(Detail::CannotConvertMessage(value.type(), typeid(Element)));
            items[index] = std::any_cast<const Element&>(value);
        };
    Detail::AddSequenceAccess(typeid(C), std::move(access));
}

/// The access of sequences of `type`, or null when that type is not a known sequence.
const SequenceAccess* FindSequenceAccess(std::type_index type);

} // namespace Tessivar::Utils
