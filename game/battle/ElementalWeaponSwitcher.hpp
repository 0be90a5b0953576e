#pragma once

#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/Weapon.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/data/ElementTypes.hpp"

#include <boost/describe.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace Tessivar::Battle {

/// Chooses a character's weapons from an authored table by its element and level
/// ("Tessivar.Battle.ElementalWeaponSwitcher"), once, when first active.
class ElementalWeaponSwitcher : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// The weapons of one element.
    class WeaponByType {
    public:
        /// One weapon of an element and the lowest character level that may use it.
        class WeaponByLevel {
        public:
            /// The lowest character level that may use the weapon.
            std::int32_t level = 0;
            /// A weapon template (its root's `Weapon`).
            Engine::Ref<TopDown::Weapon> weapon;

            BOOST_DESCRIBE_CLASS(WeaponByLevel, (), (level, weapon), (), ())
        };

        /// The element the entry serves.
        Configs::EElementType Type() const { return type; }
        /// The entry's weapons in authored order.
        const std::vector<WeaponByLevel>& Weapons() const { return weapons; }

        Configs::EElementType type = Configs::EElementType::Air;
        std::vector<WeaponByLevel> weapons;

        BOOST_DESCRIBE_CLASS(WeaponByType, (), (type, weapons), (), ())
    };

    /// The weapon ID given to the weapon of slot `index`: "Weapon_0", "Weapon_1", ...
    static std::string WeaponId(std::size_t index);

    /// Whose element and level choose the weapons.
    Engine::Ref<CharacterElementalType> character;
    /// The weapon table; the first entry of the character's element is used.
    std::vector<WeaponByType> weapons;

    /// Fills the slots, in order, with the first entries of the character's element whose level it has
    /// reached; spare slots are disabled. Nothing changes when the table has no entry for the element.
    void SwitchWeapon();

    /// The character's weapon slots, as collected when first active.
    const std::vector<Engine::Ref<TopDown::CharacterHandleWeapon>>& HandleWeapons() const {
        return handleWeapons;
    }

protected:
    /// Collects the slots on this object, then chooses.
    void OnStart() override;

private:
    std::vector<Engine::Ref<TopDown::CharacterHandleWeapon>> handleWeapons;

    BOOST_DESCRIBE_CLASS(ElementalWeaponSwitcher, (Engine::Component), (character, weapons, SwitchWeapon), (),
                         ())
};

} // namespace Tessivar::Battle
