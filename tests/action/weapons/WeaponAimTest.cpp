#include "WeaponTestSupport.hpp"
#include "engine/reflect/Registry.hpp"

using namespace ActionTests;
using namespace TopDown;
using Engine::Vector3;

namespace {

TEST_F(WeaponTest, AnAimTurnsTheWeaponAndAZeroAimLeavesItAsItIs) {
    struct Case {
        const char* what;
        Vector3 aim;
        Vector3 forward;
        bool aiming;
    };
    const Case cases[] = {
        {"east", {3, 0, 0}, {1, 0, 0}, true},
        {"south-west", {-1, 0, -1}, {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}, true},
        {"height dropped", {0, 4, 2}, {0, 0, 1}, true},
        {"zero", {0, 0, 0}, {0, 0, 1}, false},
        {"straight up", {0, 1, 0}, {0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject& object = world.CreateObject(c.what);
        auto& aim = object.AddComponent<WeaponAim>();
        aim.SetCurrentAim(c.aim);
        EXPECT_EQ(aim.IsAiming(), c.aiming);
        const Vector3 forward = object.transform.Forward();
        EXPECT_NEAR(forward.x, c.forward.x, Tolerance);
        EXPECT_NEAR(forward.z, c.forward.z, Tolerance);
    }
}

TEST_F(WeaponTest, AnAimHoldsAgainstItsHolderTurning) {
    Character& hero = AddCharacter(world, {});
    auto* movement = hero.FindAbility<CharacterMovement>();
    Engine::GameObject& gun = world.CreateObject("Gun", &hero.Owner());
    auto& aim = gun.AddComponent<WeaponAim>();
    aim.AimAt({0, 0, -10});
    movement->SetMovement({1, 0}); // the holder turns east as it walks
    Run(2);
    EXPECT_NEAR(hero.Owner().transform.Forward().x, 1, Tolerance);
    EXPECT_NEAR(gun.transform.Forward().z, -1, Tolerance);
    aim.SetCurrentAim({});
    Run(1);
    EXPECT_NEAR(gun.transform.Forward().z, -1, Tolerance) << "a zero aim keeps the last turn";
}

TEST_F(WeaponTest, ACopiedWeaponTemplateKeepsItsSettings) {
    Engine::GameObject& bullet = BulletTemplate(33, 1.5f);
    ProjectileWeapon& blaster = BlasterTemplate(bullet, 0.7f);
    blaster.triggerMode = TriggerMode::SemiAuto;
    blaster.projectilesPerShot = 2;
    Engine::GameObject& copy = world.Instantiate(blaster.Owner());
    auto* weapon = copy.GetComponent<ProjectileWeapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->weaponName, "Blaster");
    EXPECT_EQ(weapon->triggerMode, TriggerMode::SemiAuto);
    EXPECT_FLOAT_EQ(weapon->timeBetweenUses, 0.7f);
    EXPECT_EQ(weapon->projectilesPerShot, 2);
    EXPECT_EQ(weapon->projectileTemplate.Get(), &bullet);
    Engine::GameObject& shot = world.Instantiate(bullet);
    EXPECT_FLOAT_EQ(shot.GetComponent<Projectile>()->speed, 33);
    EXPECT_EQ(shot.GetComponent<DamageOnTouch>()->consumption, HitConsumption::DestroySelf);
    EXPECT_EQ(shot.GetComponent<DamageOnTouch>()->targetLayerMask, Engine::LayerMask::Of({EnemyLayer}));
    for (const char* name : {"TopDown.Weapon", "TopDown.ProjectileWeapon", "TopDown.MeleeWeapon",
                             "TopDown.Projectile", "TopDown.WeaponAim", "TopDown.WeaponAutoAim3D",
                             "TopDown.CharacterHandleWeapon", "TopDown.Character", "TopDown.Health"})
        EXPECT_NE(Engine::Reflect::Registry::Instance().Find(name), nullptr) << name;
}

} // namespace
