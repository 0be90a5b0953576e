#include "WeaponTestSupport.hpp"

using namespace ActionTests;
using namespace TopDown;
using Engine::Vector3;

namespace {

class AutoAimTest : public WeaponTest {
protected:
    /// The hero at the origin with a blaster that auto-aims at the enemy layer past walls, within 10.
    WeaponAutoAim3D& ArmedHero(const CharacterDef& def = {}) {
        Engine::GameObject& bullet = BulletTemplate();
        ProjectileWeapon& blaster = BlasterTemplate(bullet);
        auto& aim = blaster.Owner().AddComponent<WeaponAutoAim3D>();
        aim.targetLayerMask = Engine::LayerMask::Of({EnemyLayer});
        aim.obstacleLayerMask = Engine::LayerMask::Of({WallLayer});
        aim.scanRadius = 10;
        aim.durationBetweenScans = 0.5f;
        CharacterDef heroDef = def;
        heroDef.withMovement = false;
        slot = &ArmedCharacter(heroDef, &blaster);
        return *slot->CurrentWeapon()->Owner().GetComponent<WeaponAutoAim3D>();
    }
    std::string TargetName(const WeaponAutoAim3D& aim) const {
        return aim.Target() ? aim.Target()->name : "none";
    }

    CharacterHandleWeapon* slot = nullptr;
};

TEST_F(AutoAimTest, PicksTheNearestAliveTargetInSightAndAimsAtIt) {
    WeaponAutoAim3D& aim = ArmedHero();
    AddWall(world, "Wall", {0, 0, 2}, {3, 1, 0.5f});
    AddCharacter(world, Enemy("BehindTheWall", {0, 0, 4}));
    AddCharacter(world, Enemy("Dead", {3, 0, 0})).CharacterHealth()->Kill();
    AddCharacter(world, Enemy("OtherLayer", {2, 0, 0}, BystanderLayer));
    AddCharacter(world, Enemy("TooFar", {-11, 0, 0}));
    AddCharacter(world, Enemy("Far", {0, 0, -7}));
    AddCharacter(world, Enemy("Near", {5, 0, 0}));
    Run(1);
    EXPECT_EQ(TargetName(aim), "Near");
    const Vector3 direction = slot->WeaponAimComponent()->CurrentAim();
    EXPECT_NEAR(direction.x, 1, Tolerance);
    EXPECT_NEAR(direction.z, 0, Tolerance);
}

TEST_F(AutoAimTest, DropsADeadTargetAtOnceAndTakesTheNext) {
    WeaponAutoAim3D& aim = ArmedHero();
    Character& near = AddCharacter(world, Enemy("Near", {5, 0, 0}));
    AddCharacter(world, Enemy("Far", {0, 0, -7}));
    Run(1);
    ASSERT_EQ(TargetName(aim), "Near");
    near.CharacterHealth()->Kill();
    Run(1);
    EXPECT_EQ(TargetName(aim), "Far");
    EXPECT_NEAR(slot->WeaponAimComponent()->CurrentAim().z, -1, Tolerance);
}

TEST_F(AutoAimTest, DropsATargetThatIsDeactivatedOrDestroyedAtOnce) {
    WeaponAutoAim3D& aim = ArmedHero();
    Character& near = AddCharacter(world, Enemy("Near", {3, 0, 0}));
    Character& middle = AddCharacter(world, Enemy("Middle", {0, 0, 5}));
    AddCharacter(world, Enemy("Far", {-8, 0, 0}));
    Run(1);
    ASSERT_EQ(TargetName(aim), "Near");
    near.Owner().SetActive(false);
    Run(1);
    EXPECT_EQ(TargetName(aim), "Middle");
    world.DestroyNow(middle.Owner());
    Run(1);
    EXPECT_EQ(TargetName(aim), "Far");
}

TEST_F(AutoAimTest, ANewNearerTargetIsTakenOnlyAtTheNextScan) {
    WeaponAutoAim3D& aim = ArmedHero();
    AddCharacter(world, Enemy("Far", {0, 0, -7}));
    Run(1); // scanned at 0.1 s
    ASSERT_EQ(TargetName(aim), "Far");
    AddCharacter(world, Enemy("Newcomer", {2, 0, 0}));
    Run(4); // 0.5 s: not yet 0.5 s since the scan
    EXPECT_EQ(TargetName(aim), "Far");
    Run(1);
    EXPECT_EQ(TargetName(aim), "Newcomer");
}

TEST_F(AutoAimTest, WithoutATargetTheAimIsCleared) {
    WeaponAutoAim3D& aim = ArmedHero();
    Character& enemy = AddCharacter(world, Enemy("Enemy", {5, 0, 0}));
    Run(1);
    ASSERT_TRUE(slot->WeaponAimComponent()->IsAiming());
    enemy.CharacterHealth()->Kill();
    Run(1);
    EXPECT_EQ(aim.Target(), nullptr);
    EXPECT_FALSE(slot->WeaponAimComponent()->IsAiming());
}

TEST_F(AutoAimTest, NeverLocksOnItsOwnCharacter) {
    WeaponAutoAim3D& aim = ArmedHero(Enemy("Hero", {}));
    Run(1);
    EXPECT_EQ(aim.Target(), nullptr);
    AddCharacter(world, Enemy("Enemy", {4, 0, 0}));
    aim.ScanForTargets();
    EXPECT_EQ(TargetName(aim), "Enemy");
}

TEST_F(AutoAimTest, AutoAimedShotsKillEnemiesOneAfterTheOtherAndTheDeadAreRemoved) {
    WeaponAutoAim3D& aim = ArmedHero();
    CharacterDef nearDef = Enemy("Near", {4, 0, 0});
    nearDef.health = 8;
    nearDef.removal = DeathRemoval::Deactivate;
    Character& near = AddCharacter(world, nearDef);
    CharacterDef farDef = Enemy("Far", {0, 0, -6});
    farDef.health = 4;
    farDef.removal = DeathRemoval::Destroy;
    Engine::Ref<Character> far(AddCharacter(world, farDef));
    // Held trigger, a shot each 0.5 s at 20 units a second: each shot lands within its half second.
    Run(1);
    slot->ShootStart();
    Run(10);
    EXPECT_TRUE(near.IsDead());
    EXPECT_FALSE(near.Owner().ActiveSelf());
    Run(6);
    EXPECT_FALSE(far) << "destroyed after its death";
    EXPECT_EQ(aim.Target(), nullptr);
    EXPECT_EQ(slot->OwnerCharacter()->CharacterHealth()->CurrentHealth(), 10);
}

} // namespace
