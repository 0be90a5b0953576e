#include "game/data/ConfigDungeons.hpp"

#include <utility>

namespace Tessivar::Configs {

ConfigDungeons::Dungeon::Dungeon(Def def)
    : scene(std::move(def.scene)), coinsReward(def.coinsReward), xpReward(def.xpReward),
      enemyType(def.enemyType), elementRewards(std::move(def.elementRewards)) {
}

} // namespace Tessivar::Configs
