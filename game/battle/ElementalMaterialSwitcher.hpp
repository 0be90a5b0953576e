#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/MaterialCodec.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/data/ElementTypes.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::Battle {

/// Gives a character's models the material of its element ("Tessivar.Battle.ElementalMaterialSwitcher").
class ElementalMaterialSwitcher : public Engine::Component {
public:
    /// The material of one element.
    class MaterialByType {
    public:
        /// The element the entry serves.
        Configs::EElementType Type() const { return type; }
        /// The material for that element.
        const Engine::MaterialRef& Material() const { return material; }

        Configs::EElementType type = Configs::EElementType::Air;
        Engine::MaterialRef material;

        BOOST_DESCRIBE_CLASS(MaterialByType, (), (type, material), (), ())
    };

    /// Whose element chooses the material.
    Engine::Ref<CharacterElementalType> character;
    /// Material per element; the first entry of the element is used.
    std::vector<MaterialByType> materials;
    /// The models that take the material.
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> models;

    /// Puts the material of the character's element on every model; nothing when the element has none.
    void SwitchMaterial();

protected:
    void OnStart() override;

    BOOST_DESCRIBE_CLASS(ElementalMaterialSwitcher, (Engine::Component),
                         (character, materials, models, SwitchMaterial), (), ())
};

} // namespace Tessivar::Battle
