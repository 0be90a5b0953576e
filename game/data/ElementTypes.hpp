#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdint>

namespace Tessivar::Configs {

/// The element kinds. `Fire` is the zero value, so a kind field that is never set reads `Fire`; `None`
/// marks a character that takes the current dungeon's enemy kind. The names also travel as text.
enum class EElementType : std::int32_t {
    Fire = 0,
    Water = 1,
    Air = 2,
    Soil = 3,
    Ice = 4,
    Lava = 5,
    Sand = 6,
    Glass = 7,
    Lightning = 8,
    Magnet = 9,
    Metal = 10,
    Stone = 11,
    Mirror = 12,
    Rainbow = 13,
    None = 14,
};
BOOST_DESCRIBE_ENUM(EElementType, Fire, Water, Air, Soil, Ice, Lava, Sand, Glass, Lightning, Magnet, Metal,
                    Stone, Mirror, Rainbow, None)

/// Every kind a card can be, in declared order: all the kinds but `None`, whichever are declared.
inline constexpr auto CardElementTypes = [] {
    using Kinds = boost::describe::describe_enumerators<EElementType>;
    std::array<EElementType, boost::mp11::mp_size<Kinds>::value - 1> kinds{};
    std::size_t next = 0;
    boost::mp11::mp_for_each<Kinds>([&](auto kind) {
        if (kind.value != EElementType::None)
            kinds[next++] = kind.value;
    });
    return kinds;
}();

/// How the player gets an element: as a reward, or made in the laboratory from a recipe.
enum class EElementObtainingType : std::int32_t {
    Loot = 0,
    Craft = 1,
};
BOOST_DESCRIBE_ENUM(EElementObtainingType, Loot, Craft)

} // namespace Tessivar::Configs
