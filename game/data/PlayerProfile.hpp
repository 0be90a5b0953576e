#pragma once

#include "engine/system/DateTime.hpp"
#include "game/data/ElementTypes.hpp"
#include "game/utils/collections/EntryList.hpp"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

namespace Tessivar::Profiles {

/// The player's whole progress; the save file is this object.
class PlayerProfile {
public:
    /// One owned element kind with its card count and upgrade level.
    class ElementProfile {
    public:
        Configs::EElementType type = Configs::EElementType::Air;
        std::int32_t level = 0;
        std::int32_t count = 0;
        BOOST_DESCRIBE_CLASS(ElementProfile, (), (type, level, count), (), ())
    };

    /// The dungeon row fought next.
    std::int32_t dungeon = 0;
    /// The account level row; shown as `accountLevel + 1`.
    std::int32_t accountLevel = 0;
    std::int32_t xp = 0;
    std::int32_t coins = 0;
    /// The tutorial stage reached, 0 to 3.
    std::int32_t tutorial = 0;
    /// When the laboratory help was last taken. The container gives a new player's profile the moment it
    /// made it; here it starts at zero, so that profiles read from the save file never consult the clock.
    Engine::DateTime helpTime;
    /// Owned kinds in order of first acquisition.
    Utils::EntryList<ElementProfile> elements;

    /// Adds `count` cards of `type` (negative to remove), appending an entry for a new kind. The count may go
    /// negative; it only stops at the ends of 32 bits instead of wrapping round.
    void AddElement(Configs::EElementType type, int count);
    /// The entry of `type`, or a new detached zero entry (not added) when the profile has none.
    std::shared_ptr<ElementProfile> GetElement(Configs::EElementType type) const;

    BOOST_DESCRIBE_CLASS(PlayerProfile, (), (dungeon, accountLevel, xp, coins, tutorial, helpTime, elements),
                         (), ())
};

} // namespace Tessivar::Profiles
