#pragma once

#include "engine/reflect/ContentRules.hpp"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tessivar::Configs {

/// The element upgrade level table, shared by all kinds: row `i` is the 0-based element level `i`.
class ConfigLevels {
public:
    /// One element level: the price of the next upgrade and the level's damage factors.
    class Level {
    public:
        /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
        static std::vector<Engine::Reflect::ContentRule> ContentRules();
        /// The contents of a row made in code; its defaults are the defaults of a new row.
        struct Def {
            std::int32_t costUpgrade = 0;
            std::int32_t cardAmount = 1;
            float damageMultiplierTo = 1.0f;
            float damageMultiplierFrom = 1.0f;
        };

        /// A row with every default; the defaults are kept in `Def` only.
        Level() : Level(Def{}) {}
        /// A row made in code.
        explicit Level(const Def& def)
            : costUpgrade(def.costUpgrade), cardAmount(def.cardAmount),
              damageMultiplierTo(def.damageMultiplierTo), damageMultiplierFrom(def.damageMultiplierFrom) {}

        /// Coins of the upgrade from this level to the next.
        std::int32_t CostUpgrade() const { return costUpgrade; }
        /// Cards shown as the goal of the upgrade from this level.
        std::int32_t CardAmount() const { return cardAmount; }
        /// Factor applied when a character of this level deals damage.
        float DamageMultiplierTo() const { return damageMultiplierTo; }
        /// Factor applied when a character of this level receives damage.
        float DamageMultiplierFrom() const { return damageMultiplierFrom; }

    private:
        std::int32_t costUpgrade;
        std::int32_t cardAmount;
        float damageMultiplierTo;
        float damageMultiplierFrom;

        BOOST_DESCRIBE_CLASS(Level, (), (), (),
                             (costUpgrade, cardAmount, damageMultiplierTo, damageMultiplierFrom))
    };

    ConfigLevels() = default;
    /// A table made in code.
    explicit ConfigLevels(std::vector<Level> rows) : levels(std::move(rows)) {}

    /// The rows; index = element level.
    const std::vector<Level>& Levels() const { return levels; }

    /// Row `level`, or the last row for a level at or past the end. Throws std::out_of_range for a
    /// negative level or an empty table.
    const Level& GetLevel(int level) const;

private:
    std::vector<Level> levels;

    BOOST_DESCRIBE_CLASS(ConfigLevels, (), (), (), (levels))
};

} // namespace Tessivar::Configs
