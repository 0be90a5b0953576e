#pragma once

#include "engine/reflect/ContentRules.hpp"
#include "game/data/ElementTypes.hpp"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tessivar::Configs {

/// The dungeon table: row `i` is dungeon `i`, indexed directly with the profile's dungeon index.
class ConfigDungeons {
public:
    /// One dungeon: its scene, its enemies' element and what victory pays.
    class Dungeon {
    public:
        /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
        static std::vector<Engine::Reflect::ContentRule> ContentRules();
        /// Cards of one element paid on victory.
        class ElementReward {
        public:
            /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
            static std::vector<Engine::Reflect::ContentRule> ContentRules();
            EElementType type = EElementType::Air; ///< the element of the cards
            std::int32_t count = 0;                ///< how many cards

            BOOST_DESCRIBE_CLASS(ElementReward, (), (type, count), (), ())
        };

        /// The contents of a row made in code; its defaults are the defaults of a new row.
        struct Def {
            std::string scene;
            std::int32_t coinsReward = 0;
            std::int32_t xpReward = 0;
            EElementType enemyType = EElementType::Air;
            std::vector<ElementReward> elementRewards;
        };

        /// A row with every default; the defaults are kept in `Def` only.
        Dungeon() : Dungeon(Def{}) {}
        /// A row made in code.
        explicit Dungeon(Def def);

        /// Name of the scene to load.
        const std::string& Scene() const { return scene; }
        /// Coins paid on victory.
        std::int32_t Coins() const { return coinsReward; }
        /// Experience paid on victory.
        std::int32_t Xp() const { return xpReward; }
        /// The element of the dungeon's enemies.
        EElementType EnemyType() const { return enemyType; }
        /// Cards paid on victory, in authored order.
        const std::vector<ElementReward>& ElementRewards() const { return elementRewards; }

    private:
        std::string scene;
        std::int32_t coinsReward;
        std::int32_t xpReward;

    public:
        /// The element of the dungeon's enemies (authored as a public field).
        EElementType enemyType;

    private:
        std::vector<ElementReward> elementRewards;

        // Boost.Describe lists public members before private ones; each group keeps declared order.
        BOOST_DESCRIBE_CLASS(Dungeon, (), (enemyType), (), (scene, coinsReward, xpReward, elementRewards))
    };

    ConfigDungeons() = default;
    /// A table made in code.
    explicit ConfigDungeons(std::vector<Dungeon> rows) : dungeons(std::move(rows)) {}

    /// The rows; index = dungeon index.
    const std::vector<Dungeon>& Dungeons() const { return dungeons; }

private:
    std::vector<Dungeon> dungeons;

    BOOST_DESCRIBE_CLASS(ConfigDungeons, (), (), (), (dungeons))
};

} // namespace Tessivar::Configs
