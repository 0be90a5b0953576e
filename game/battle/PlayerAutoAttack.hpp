#pragma once

#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/WeaponAutoAim3D.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar {

/// Makes the hero fire on its own ("Tessivar.PlayerAutoAttack"): every frame each weapon slot, in order,
/// presses its trigger while its auto-aim holds an active target. The pass ends at the first slot whose
/// weapon has no aim.
class PlayerAutoAttack : public Engine::Component {
public:
    /// The weapon slots on this object, collected at creation.
    const std::vector<Engine::Ref<TopDown::CharacterHandleWeapon>>& Weapons() const { return weapons; }
    /// The auto-aim looked up last, or null.
    TopDown::WeaponAutoAim3D* AutoAim() const { return autoAim.Get(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<Engine::Ref<TopDown::CharacterHandleWeapon>> weapons;
    Engine::Ref<TopDown::WeaponAutoAim3D> autoAim;

    BOOST_DESCRIBE_CLASS(PlayerAutoAttack, (Engine::Component), (), (), ())
};

} // namespace Tessivar
