#pragma once

#include "engine/reflect/ContentRules.hpp"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tessivar::Configs {

/// The account level table: row `i` is the 0-based account level `i`.
class ConfigAccountLevels {
public:
    /// One account level.
    class Level {
    public:
        /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
        static std::vector<Engine::Reflect::ContentRule> ContentRules();
        /// The contents of a row made in code; its defaults are the defaults of a new row.
        struct Def {
            std::int32_t xp = 0;
            std::int32_t health = 1000;
            float speed = 1.0f;
        };

        /// A row with every default; the defaults are kept in `Def` only.
        Level() : Level(Def{}) {}
        /// A row made in code.
        explicit Level(const Def& def) : xp(def.xp), health(def.health), speed(def.speed) {}

        /// Experience figure of the level; the game does not read it.
        std::int32_t Xp() const { return xp; }
        /// The hero's initial and maximum health at this level.
        std::int32_t Health() const { return health; }
        /// Authored; the game does not read it.
        float Speed() const { return speed; }

    private:
        std::int32_t xp;
        std::int32_t health;
        float speed;

        BOOST_DESCRIBE_CLASS(Level, (), (), (), (xp, health, speed))
    };

    ConfigAccountLevels() = default;
    /// A table made in code.
    explicit ConfigAccountLevels(std::vector<Level> rows) : levels(std::move(rows)) {}

    /// The rows; index = account level.
    const std::vector<Level>& Levels() const { return levels; }

    /// Row `level`, or the last row for a level at or past the end. Throws std::out_of_range for a
    /// negative level or an empty table.
    const Level& GetLevel(int level) const;

private:
    std::vector<Level> levels;

    BOOST_DESCRIBE_CLASS(ConfigAccountLevels, (), (), (), (levels))
};

} // namespace Tessivar::Configs
