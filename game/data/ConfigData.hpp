#pragma once

#include "engine/reflect/ContentRules.hpp"
#include "game/data/ConfigAccountLevels.hpp"
#include "game/data/ConfigDungeons.hpp"
#include "game/data/ConfigElements.hpp"
#include "game/data/ConfigLevels.hpp"
#include "game/data/ElementTypes.hpp"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

namespace Tessivar::Configs {

/// The root of the authored configuration: the four tables, the starting coins and the damage formulas.
/// Read-only while the game runs.
class ConfigData {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// The contents of a configuration made in code; its defaults are the defaults of a new one.
    struct Def {
        ConfigElements elements;
        ConfigLevels levels;
        ConfigAccountLevels accountLevels;
        ConfigDungeons dungeons;
        std::int32_t startedCoins = 100;
    };

    /// A configuration with empty tables and every default; the defaults are kept in `Def` only.
    ConfigData() : ConfigData(Def{}) {}
    /// A configuration made in code.
    explicit ConfigData(Def def);

    /// The element table.
    const ConfigElements& Elements() const { return elements; }
    /// The element upgrade level table; the damage formulas read it.
    const ConfigLevels& Levels() const { return levels; }
    /// The account level table.
    const ConfigAccountLevels& AccountLevels() const { return accountLevels; }
    /// The dungeon table.
    const ConfigDungeons& Dungeons() const { return dungeons; }
    /// Coins of a newly created player profile.
    std::int32_t StartedCoins() const { return startedCoins; }

    /// Damage multiplier for a hit on anything but the hero: the attacker's per-kind factor (player
    /// fallback) × the attacker level's `damageMultiplierTo` × the victim level's `damageMultiplierFrom`.
    /// Throws std::out_of_range for a negative level or an empty level table.
    float GetDamagePlayer(EElementType from, EElementType to, int levelFrom, int levelTo) const;
    /// The same for a hit on the hero, with the enemy fallback for an unlisted victim kind.
    float GetDamageEnemy(EElementType from, EElementType to, int levelFrom, int levelTo) const;

private:
    ConfigElements elements;
    ConfigLevels levels;
    ConfigAccountLevels accountLevels;
    ConfigDungeons dungeons;
    std::int32_t startedCoins;

    BOOST_DESCRIBE_CLASS(ConfigData, (), (), (), (elements, levels, accountLevels, dungeons, startedCoins))
};

} // namespace Tessivar::Configs
