#include "game/data/ConfigDungeons.hpp"

#include <utility>

namespace Tessivar::Configs {

ConfigDungeons::Dungeon::Dungeon(Def def)
    : scene(std::move(def.scene)), coinsReward(def.coinsReward), xpReward(def.xpReward),
      enemyType(def.enemyType), elementRewards(std::move(def.elementRewards)) {
}

std::vector<Engine::Reflect::ContentRule> ConfigDungeons::Dungeon::ElementReward::ContentRules() {
    return {Engine::Reflect::AtLeast("count", 1)};
}

std::vector<Engine::Reflect::ContentRule> ConfigDungeons::Dungeon::ContentRules() {
    using Engine::Reflect::AtLeast;
    return {AtLeast("coinsReward", 0), AtLeast("xpReward", 0)};
}

} // namespace Tessivar::Configs
