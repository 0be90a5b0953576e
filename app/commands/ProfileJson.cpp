#include "app/commands/ProfileJson.hpp"

#include "game/analytics/ElementName.hpp"

#include <fmt/format.h>

namespace App {

nlohmann::ordered_json ProfileToJson(const Tessivar::Profiles::PlayerProfile& profile) {
    const auto parts = profile.helpTime.Parts();
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    for (const auto& entry : profile.elements)
        elements.push_back({{"type", Tessivar::Analytics::ElementName(entry->type)},
                            {"level", entry->level},
                            {"count", entry->count}});
    return {{"dungeon", profile.dungeon},
            {"accountLevel", profile.accountLevel},
            {"xp", profile.xp},
            {"coins", profile.coins},
            {"tutorial", profile.tutorial},
            {"helpTime",
             {{"text", fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.year, parts.month, parts.day,
                                   parts.hour, parts.minute, parts.second)},
              {"ticks", profile.helpTime.Ticks()},
              {"kind", Engine::ToString(profile.helpTime.Kind())}}},
            {"elements", elements}};
}

} // namespace App
