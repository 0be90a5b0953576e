#include "game/utils/collections/ByteArrays.hpp"

#include "game/utils/collections/CollectionErrors.hpp"

#include <cstddef>
#include <string>

namespace Tessivar::Utils {

namespace {
template <class Arrays> std::vector<std::uint8_t> Join(const Arrays& arrays) {
    std::size_t length = 0;
    for (const auto& array : arrays)
        length += array.size();
    std::vector<std::uint8_t> result;
    result.reserve(length);
    for (const auto& array : arrays)
        result.insert(result.end(), array.begin(), array.end());
    return result;
}
} // namespace

std::vector<std::uint8_t> Combine(std::span<const std::vector<std::uint8_t>> arrays) {
    return Join(arrays);
}

std::vector<std::uint8_t> Combine(std::initializer_list<std::span<const std::uint8_t>> arrays) {
    return Join(arrays);
}

std::vector<std::uint8_t> Crop(std::span<const std::uint8_t> array, int length) {
    if (length < 0)
        throw ArgumentOutOfRangeError("length", "must not be negative");
    if (static_cast<std::size_t>(length) > array.size())
        throw ArgumentOutOfRangeError("length", std::to_string(length) + " is larger than the array of " +
                                                    std::to_string(array.size()) + " bytes");
    return {array.begin(), array.begin() + length};
}

} // namespace Tessivar::Utils
