#include "game/data/ConfigElements.hpp"

#include <utility>

namespace Tessivar::Configs {

namespace {

const ConfigElements::Element::Damage* FindDamage(const std::vector<ConfigElements::Element::Damage>& list,
                                                  EElementType victim) {
    for (const auto& entry : list)
        if (entry.type == victim)
            return &entry;
    return nullptr;
}

} // namespace

ConfigElements::Element::Element(Def def)
    : type(def.type), icon(std::move(def.icon)), title(std::move(def.title)), showProperty(def.showProperty),
      obtainingType(def.obtainingType), receipts(std::move(def.receipts)),
      damageToMultiplier(std::move(def.damageToMultiplier)),
      baseDamageMultiplierTo(def.baseDamageMultiplierTo),
      baseDamageMultiplierFrom(def.baseDamageMultiplierFrom), startedCount(def.startedCount),
      isAvailable(def.isAvailable) {
}

float ConfigElements::Element::PlayerDamageToType(EElementType fromType) const {
    const Damage* entry = FindDamage(damageToMultiplier, fromType);
    return entry ? entry->damage : baseDamageMultiplierTo;
}

float ConfigElements::Element::EnemyDamageToType(EElementType fromType) const {
    const Damage* entry = FindDamage(damageToMultiplier, fromType);
    return entry ? entry->damage : baseDamageMultiplierFrom;
}

ConfigElements::Element ConfigElements::GetElement(EElementType type) const {
    for (const Element& row : elements)
        if (row.Type() == type)
            return row;
    return Element{};
}

std::vector<Engine::Reflect::ContentRule> ConfigElements::Receipt::Ingredient::ContentRules() {
    return {Engine::Reflect::AtLeast("count", 1)};
}

std::vector<Engine::Reflect::ContentRule> ConfigElements::Element::Damage::ContentRules() {
    return {Engine::Reflect::AtLeast("damage", 0)};
}

std::vector<Engine::Reflect::ContentRule> ConfigElements::Element::ContentRules() {
    using Engine::Reflect::AtLeast;
    return {AtLeast("startedCount", 0), AtLeast("baseDamageMultiplierTo", 0),
            AtLeast("baseDamageMultiplierFrom", 0)};
}

} // namespace Tessivar::Configs
