#include "WeaponTestSupport.hpp"

using namespace ActionTests;
using namespace TopDown;
using Engine::Vector3;

namespace {

class MeleeWeaponTest : public WeaponTest {
protected:
    /// An AI at the origin facing north with a sword that reaches 0.8 around a point 1 ahead, hurting the
    /// hero layer by 3 for 0.3 s per swing, once a second at most.
    CharacterHandleWeapon& Swordsman() {
        Engine::GameObject& templ = world.Templates().Create("Sword");
        auto& sword = templ.AddComponent<MeleeWeapon>();
        sword.weaponName = "Sword";
        sword.targetLayerMask = Engine::LayerMask::Of({HeroLayer});
        sword.areaOffset = {0, 0, 1};
        sword.areaRadius = 0.8f;
        sword.damageCaused = 3;
        sword.invincibilityDuration = 0;
        sword.flickerDuration = 0;
        sword.activeDuration = 0.3f;
        sword.timeBetweenUses = 1;
        CharacterDef def = Enemy("Swordsman", {});
        def.withMovement = false;
        return ArmedCharacter(def, &sword);
    }
    MeleeWeapon& Sword(CharacterHandleWeapon& slot) {
        return *static_cast<MeleeWeapon*>(slot.CurrentWeapon());
    }
};

TEST_F(MeleeWeaponTest, TheAreaIsOnDuringTheSwingOnlyAndHurtsEachTargetOncePerSwing) {
    CharacterHandleWeapon& slot = Swordsman();
    MeleeWeapon& sword = Sword(slot);
    CharacterDef heroDef{"Hero", {0, 0, 1.2f}};
    Character& hero = AddCharacter(world, heroDef);
    CharacterDef otherDef = Enemy("Bystander", {0.4f, 0, 0.8f}, BystanderLayer);
    Character& bystander = AddCharacter(world, otherDef);
    Run(1);
    EXPECT_FALSE(sword.AreaActive());

    slot.ShootStart();
    EXPECT_TRUE(sword.AreaActive());
    Run(2);
    EXPECT_TRUE(sword.AreaActive());
    Run(1);
    EXPECT_FALSE(sword.AreaActive()) << "0.3 s after the swing";
    EXPECT_EQ(hero.CharacterHealth()->CurrentHealth(), 7);
    EXPECT_EQ(bystander.CharacterHealth()->CurrentHealth(), 10);
    EXPECT_EQ(slot.OwnerCharacter()->CharacterHealth()->CurrentHealth(), 10);

    // The trigger is still held: the next swing comes 1 s after the first (at frame 11), and the physics
    // reports its touch at the frame after.
    Run(7);
    EXPECT_EQ(hero.CharacterHealth()->CurrentHealth(), 7);
    Run(1);
    EXPECT_EQ(hero.CharacterHealth()->CurrentHealth(), 4);
}

TEST_F(MeleeWeaponTest, AnInitialDelayHoldsTheAreaBack) {
    CharacterHandleWeapon& slot = Swordsman();
    MeleeWeapon& sword = Sword(slot);
    sword.initialDelay = 0.2f;
    slot.ShootStart();
    slot.ShootStop();
    Run(1);
    EXPECT_FALSE(sword.AreaActive());
    Run(1);
    EXPECT_TRUE(sword.AreaActive());
    Run(3);
    EXPECT_FALSE(sword.AreaActive());
}

TEST_F(MeleeWeaponTest, TheSwingIsCutShortByForceStopAndByTheHoldersDeath) {
    for (bool byDeath : {false, true}) {
        SCOPED_TRACE(byDeath ? "death" : "force stop");
        CharacterHandleWeapon& slot = Swordsman();
        MeleeWeapon& sword = Sword(slot);
        slot.ShootStart();
        ASSERT_TRUE(sword.AreaActive());
        if (byDeath)
            slot.OwnerCharacter()->CharacterHealth()->Kill();
        else
            slot.ForceStop();
        EXPECT_FALSE(sword.AreaActive());
        EXPECT_FALSE(sword.TriggerHeld());
        world.DestroyNow(slot.Owner());
    }
}

TEST_F(MeleeWeaponTest, AnAuthoredAreaIsUsedAsItIs) {
    Engine::GameObject& templ = world.Templates().Create("Spear");
    auto& spear = templ.AddComponent<MeleeWeapon>();
    Engine::GameObject& tip = world.CreateObject("Tip", &templ);
    tip.SetActive(false);
    tip.AddComponent<Engine::SphereCollider>().isTrigger = true;
    auto& damage = tip.AddComponent<DamageOnTouch>();
    damage.damageCaused = 7;
    spear.damageArea = &damage;
    CharacterDef def;
    def.withMovement = false;
    auto& slot = ArmedCharacter(def, &spear);
    Engine::GameObject& equipped = slot.CurrentWeapon()->Owner();
    ASSERT_EQ(equipped.ChildCount(), 1u);
    EXPECT_EQ(equipped.Child(0).name, "Tip");
    EXPECT_EQ(Sword(slot).damageArea.Get(), equipped.Child(0).GetComponent<DamageOnTouch>());
    slot.ShootStart();
    EXPECT_TRUE(equipped.Child(0).ActiveSelf());
}

} // namespace
