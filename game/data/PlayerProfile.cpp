#include "game/data/PlayerProfile.hpp"

#include "game/data/ClampedSum.hpp"

namespace Tessivar::Profiles {

namespace {
std::shared_ptr<PlayerProfile::ElementProfile>
Find(const Utils::EntryList<PlayerProfile::ElementProfile>& elements, Configs::EElementType type) {
    for (const auto& entry : elements)
        if (entry->type == type)
            return entry;
    return nullptr;
}
} // namespace

void PlayerProfile::AddElement(Configs::EElementType type, int count) {
    auto entry = Find(elements, type);
    if (!entry) {
        entry = std::make_shared<ElementProfile>();
        entry->type = type;
        elements.Add(entry);
    }
    entry->count = AddClamped(entry->count, count);
}

std::shared_ptr<PlayerProfile::ElementProfile> PlayerProfile::GetElement(Configs::EElementType type) const {
    if (auto entry = Find(elements, type))
        return entry;
    auto detached = std::make_shared<ElementProfile>();
    detached->type = type;
    return detached;
}

} // namespace Tessivar::Profiles
