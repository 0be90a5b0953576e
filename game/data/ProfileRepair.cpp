#include "game/data/ProfileRepair.hpp"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

namespace Tessivar::Profiles {

namespace {

class Repairs {
public:
    /// Holds `value` within [low, high], noting a change.
    void Clamp(const std::string& field, std::int32_t& value, std::int32_t low, std::int32_t high,
               const std::string& range) {
        const std::int32_t held = std::clamp(value, low, high);
        if (held == value)
            return;
        lines.push_back(
            fmt::format("The save file's {} was {}, outside {}; it is now {}", field, value, range, held));
        value = held;
    }
    /// Holds `value` within the rows of a table of `rows` rows; an empty table leaves it.
    void Row(const std::string& field, std::int32_t& value, std::size_t rows, const std::string& table) {
        if (rows == 0)
            return;
        const auto last = static_cast<std::int32_t>(std::min<std::size_t>(rows, INT32_MAX) - 1);
        Clamp(field, value, 0, last, fmt::format("the {} table ({} rows)", table, rows));
    }
    void NotNegative(const std::string& field, std::int32_t& value) {
        Clamp(field, value, 0, INT32_MAX, "0 and above");
    }
    void Note(std::string line) { lines.push_back(std::move(line)); }

    std::vector<std::string> lines;
};

bool IsCardKind(Configs::EElementType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= static_cast<std::int32_t>(Configs::EElementType::Fire) &&
           value <= static_cast<std::int32_t>(Configs::EElementType::Rainbow);
}

} // namespace

std::vector<std::string> RepairProfile(PlayerProfile& profile, const Configs::ConfigData& config) {
    Repairs repairs;
    repairs.Row("dungeon", profile.dungeon, config.Dungeons().Dungeons().size(), "dungeon");
    repairs.Row("accountLevel", profile.accountLevel, config.AccountLevels().Levels().size(),
                "account level");
    repairs.NotNegative("xp", profile.xp);
    repairs.NotNegative("coins", profile.coins);
    repairs.Clamp("tutorial", profile.tutorial, 0, 3, "the tutorial stages 0 to 3");

    std::vector<std::shared_ptr<PlayerProfile::ElementProfile>> kept;
    std::size_t index = 0;
    for (const auto& entry : profile.elements) {
        const std::string field = fmt::format("elements[{}]", index++);
        if (!entry || !IsCardKind(entry->type)) {
            repairs.Note(fmt::format("The save file's {} is of no element kind ({}); it was dropped", field,
                                     entry ? static_cast<std::int32_t>(entry->type) : -1));
            continue;
        }
        repairs.NotNegative(field + ".level", entry->level);
        repairs.NotNegative(field + ".count", entry->count);
        kept.push_back(entry);
    }
    // The list keeps its stored capacity and counter: only what it holds was wrong.
    if (kept.size() != profile.elements.Size())
        profile.elements = Utils::EntryList<PlayerProfile::ElementProfile>::Restore(
            std::move(kept), profile.elements.Capacity(), profile.elements.Version());
    return repairs.lines;
}

} // namespace Tessivar::Profiles
