#include "game/battle/ElementalMaterialSwitcher.hpp"

namespace Tessivar::Battle {

void ElementalMaterialSwitcher::OnStart() {
    SwitchMaterial();
}

void ElementalMaterialSwitcher::SwitchMaterial() {
    const Configs::EElementType type = character.Value().Type;
    for (const auto& entry : materials) {
        if (entry.Type() != type)
            continue;
        for (const auto& model : models)
            model.Value().SetMaterial(entry.Material());
        return;
    }
}

} // namespace Tessivar::Battle
