#include "app/headless/ProfileText.hpp"

#include "game/analytics/ElementName.hpp"

#include <fmt/format.h>
#include <memory>
#include <vector>

namespace Headless {

using Tessivar::Analytics::ElementName;
using Tessivar::Profiles::PlayerProfile;

std::string ProfileText(const PlayerProfile& profile) {
    std::string text = fmt::format("coins {}, xp {}, dungeon {}, tutorial {}, cards", profile.coins,
                                   profile.xp, profile.dungeon, profile.tutorial);
    bool first = true;
    for (const auto& entry : profile.elements) {
        if (!entry)
            continue;
        text += fmt::format("{} {} x{} (level {})", first ? "" : ",", ElementName(entry->type), entry->count,
                            entry->level);
        first = false;
    }
    if (first)
        text += " none";
    return text;
}

PlayerProfile Snapshot(const PlayerProfile& profile) {
    PlayerProfile copy = profile;
    copy.elements = {};
    for (const auto& entry : profile.elements)
        if (entry)
            copy.elements.Add(std::make_shared<PlayerProfile::ElementProfile>(*entry));
    return copy;
}

std::string GainText(const PlayerProfile& before, const PlayerProfile& after) {
    std::vector<std::string> parts;
    if (after.coins > before.coins)
        parts.push_back(fmt::format("+{} coins", after.coins - before.coins));
    if (after.xp > before.xp)
        parts.push_back(fmt::format("+{} xp", after.xp - before.xp));
    for (const auto& entry : after.elements) {
        if (!entry)
            continue;
        const int gained = entry->count - before.GetElement(entry->type)->count;
        if (gained > 0)
            parts.push_back(fmt::format("{} x{}", ElementName(entry->type), gained));
    }
    if (parts.empty())
        return "nothing";
    return fmt::format("{}", fmt::join(parts, ", "));
}

} // namespace Headless
