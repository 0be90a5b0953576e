#include "WeaponTestSupport.hpp"

#include <vector>

using namespace ActionTests;
using namespace TopDown;
using Engine::Vector3;

namespace {

TEST_F(WeaponTest, ChangingWeaponEquipsANamedOwnedCopyUnderTheAttachment) {
    Engine::GameObject& bullet = BulletTemplate();
    ProjectileWeapon& blaster = BlasterTemplate(bullet, 0.25f);
    Character& hero = AddCharacter(world, {"Hero", {1, 0, 2}});
    Engine::GameObject& hand = world.CreateObject("Hand", &hero.Owner());
    hand.transform.SetLocalPosition({0.5f, 0, 0});
    auto& slot = hero.Owner().AddComponent<CharacterHandleWeapon>();
    slot.weaponAttachment = &hand;
    int changes = 0;
    const Engine::Connection heardOnWeaponChange = slot.OnWeaponChange += [&] {
        ++changes;
    };

    slot.ChangeWeapon(&blaster, "Weapon_0");

    Weapon* weapon = slot.CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_NE(weapon, &blaster);
    EXPECT_EQ(weapon->Owner().name, "Blaster");
    EXPECT_EQ(weapon->Owner().Parent(), &hand);
    EXPECT_EQ(weapon->WeaponID(), "Weapon_0");
    EXPECT_EQ(weapon->WeaponOwner(), &hero);
    EXPECT_EQ(weapon->HandleWeapon(), &slot);
    EXPECT_FLOAT_EQ(weapon->timeBetweenUses, 0.25f);
    EXPECT_EQ(slot.WeaponAimComponent(), weapon->Owner().GetComponent<WeaponAim>());
    const Vector3 at = weapon->Owner().transform.Position();
    EXPECT_NEAR(at.x, 1.5f, Tolerance);
    EXPECT_NEAR(at.z, 2, Tolerance);
    EXPECT_EQ(changes, 1);
}

TEST_F(WeaponTest, ThePreviousWeaponIsDestroyedUnlessTheChangeIsACombo) {
    for (ComboFlag combo : {ComboFlag::Off, ComboFlag::On}) {
        SCOPED_TRACE(combo == ComboFlag::On ? "combo" : "plain");
        Engine::World local;
        local.Service<Engine::PhysicsWorld>();
        Engine::GameObject& first = local.Templates().Create("First");
        first.AddComponent<ProjectileWeapon>();
        Engine::GameObject& second = local.Templates().Create("Second");
        second.AddComponent<ProjectileWeapon>();
        Character& hero = AddCharacter(local, {});
        auto& slot = hero.Owner().AddComponent<CharacterHandleWeapon>();
        slot.ChangeWeapon(first.GetComponent<Weapon>(), "A");
        Engine::Ref<Engine::GameObject> previous(slot.CurrentWeapon()->Owner());
        slot.CurrentWeapon()->WeaponInputStart();
        slot.ChangeWeapon(second.GetComponent<Weapon>(), "B", combo);
        local.Tick(Step);
        EXPECT_EQ(slot.CurrentWeapon()->Owner().name, "Second");
        EXPECT_EQ(slot.CurrentWeapon()->WeaponID(), "B");
        ASSERT_EQ(static_cast<bool>(previous), combo == ComboFlag::On);
        if (previous) {
            EXPECT_FALSE(previous->ActiveSelf());
            EXPECT_FALSE(previous->GetComponent<Weapon>()->TriggerHeld());
        }
    }
}

TEST_F(WeaponTest, ChangingToNoWeaponRemovesTheCurrentOne) {
    Engine::GameObject& templ = world.Templates().Create("Gun");
    templ.AddComponent<ProjectileWeapon>();
    Character& hero = AddCharacter(world, {});
    auto& slot = hero.Owner().AddComponent<CharacterHandleWeapon>();
    slot.ChangeWeapon(templ.GetComponent<Weapon>(), "A");
    slot.ChangeWeapon(nullptr, "");
    EXPECT_EQ(slot.CurrentWeapon(), nullptr);
    EXPECT_EQ(slot.WeaponAimComponent(), nullptr);
    slot.ShootStart(); // nothing to shoot with, and no failure
}

TEST_F(WeaponTest, TheInitialWeaponIsEquippedWhenFirstActiveUnlessAWeaponCameFirst) {
    for (bool equippedEarlier : {false, true}) {
        SCOPED_TRACE(equippedEarlier ? "equipped before" : "nothing before");
        Engine::World local;
        local.Service<Engine::PhysicsWorld>();
        Engine::GameObject& initial = local.Templates().Create("Initial");
        initial.AddComponent<ProjectileWeapon>().weaponName = "Pistol";
        Engine::GameObject& chosen = local.Templates().Create("Chosen");
        chosen.AddComponent<ProjectileWeapon>();
        Character& hero = AddCharacter(local, {});
        auto& slot = hero.Owner().AddComponent<CharacterHandleWeapon>();
        slot.initialWeapon = initial.GetComponent<Weapon>();
        if (equippedEarlier)
            slot.ChangeWeapon(chosen.GetComponent<Weapon>(), "Weapon_0");
        local.Tick(Step);
        ASSERT_NE(slot.CurrentWeapon(), nullptr);
        EXPECT_EQ(slot.CurrentWeapon()->Owner().name, equippedEarlier ? "Chosen" : "Initial");
        EXPECT_EQ(slot.CurrentWeapon()->WeaponID(), equippedEarlier ? "Weapon_0" : "Pistol");
        EXPECT_EQ(hero.Owner().GetComponentsInChildren<Weapon>().size(), 1u);
    }
}

TEST_F(WeaponTest, OnlyAnAuthorisedSlotPassesTheTrigger) {
    struct Case {
        const char* what;
        void (*prepare)(CharacterHandleWeapon&);
        int uses;
    };
    const Case cases[] = {
        {"ready", [](CharacterHandleWeapon&) {}, 1},
        {"disabled", [](CharacterHandleWeapon& s) { s.SetEnabled(false); }, 0},
        {"not permitted", [](CharacterHandleWeapon& s) { s.abilityPermitted = false; }, 0},
        {"dead", [](CharacterHandleWeapon& s) { s.OwnerCharacter()->CharacterHealth()->Kill(); }, 0},
        {"respawned",
         [](CharacterHandleWeapon& s) {
             s.OwnerCharacter()->CharacterHealth()->Kill();
             s.OwnerCharacter()->RespawnAt(s.Owner().transform, FacingDirection::North);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World local;
        local.Service<Engine::PhysicsWorld>();
        Engine::GameObject& templ = local.Templates().Create("Gun");
        templ.AddComponent<ProjectileWeapon>();
        Character& hero = AddCharacter(local, {});
        auto& slot = hero.Owner().AddComponent<CharacterHandleWeapon>();
        slot.ChangeWeapon(templ.GetComponent<Weapon>(), "A");
        c.prepare(slot);
        int uses = 0;
        const Engine::Connection heardOnWeaponUse = slot.CurrentWeapon()->OnWeaponUse += [&] {
            ++uses;
        };
        slot.ShootStart();
        EXPECT_EQ(uses, c.uses);
    }
}

TEST_F(WeaponTest, DisablingTheSlotReleasesTheTrigger) {
    Engine::GameObject& templ = world.Templates().Create("Gun");
    templ.AddComponent<ProjectileWeapon>().timeBetweenUses = 0.2f;
    Character& hero = AddCharacter(world, {});
    auto& slot = hero.Owner().AddComponent<CharacterHandleWeapon>();
    slot.ChangeWeapon(templ.GetComponent<Weapon>(), "A");
    int uses = 0;
    const Engine::Connection heardOnWeaponUse = slot.CurrentWeapon()->OnWeaponUse += [&] {
        ++uses;
    };
    slot.ShootStart();
    Run(2);
    EXPECT_EQ(uses, 2);
    slot.SetEnabled(false);
    Run(6);
    EXPECT_EQ(uses, 2);
}

} // namespace
