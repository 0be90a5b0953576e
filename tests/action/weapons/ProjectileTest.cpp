#include "WeaponTestSupport.hpp"

#include <algorithm>
#include <vector>

using namespace ActionTests;
using namespace TopDown;
using Engine::Vector3;

namespace {

/// What a shot did to each character, and what the hits named as their source.
struct ShotLog {
    std::vector<std::string> hits; // "<victim> by <instigator> of <projectile owner>"
    std::vector<Engine::Connection> watching;
};

void Watch(Character& victim, ShotLog& log) {
    log.watching.push_back(
        victim.CharacterHealth()->OnDamage += [&log, name = victim.Owner().name](const DamageReport& r) {
            Engine::GameObject* source = r.instigator.Get();
            auto* projectile = source ? source->GetComponent<Projectile>() : nullptr;
            Engine::GameObject* owner = projectile ? projectile->ProjectileOwner() : nullptr;
            log.hits.push_back(name + " by " + (source ? source->name : "?") + " of " +
                               (owner ? owner->name : "?"));
        });
}

struct AimCase {
    const char* what;
    Vector3 aim;        // zero: no aim
    float heroYaw;      // the hero's turn, which the weapon follows without an aim
    const char* victim; // the one expected hit
};

class ProjectileAimTest : public WeaponTest, public ::testing::WithParamInterface<AimCase> {};

// Enemies north at (0, 0, 6) and east at (6, 0, 0); one shot from the origin.
TEST_P(ProjectileAimTest, TheShotFliesAlongTheAimAndHurtsWhatItMeetsFirst) {
    const AimCase& c = GetParam();
    Engine::GameObject& bullet = BulletTemplate();
    CharacterDef heroDef;
    heroDef.withMovement = false;
    auto& slot = ArmedCharacter(heroDef, &BlasterTemplate(bullet));
    slot.Owner().transform.SetEulerAngles({0, c.heroYaw, 0});
    ShotLog journal;
    Character& north = AddCharacter(world, Enemy("North", {0, 0, 6}));
    Character& east = AddCharacter(world, Enemy("East", {6, 0, 0}));
    Watch(north, journal);
    Watch(east, journal);
    if (!(c.aim == Vector3{}))
        slot.WeaponAimComponent()->SetCurrentAim(c.aim);
    slot.ShootStart();
    slot.ShootStop();
    Run(10);
    EXPECT_EQ(journal.hits, std::vector<std::string>{std::string(c.victim) + " by Bullet(Clone) of Hero"});
}

INSTANTIATE_TEST_SUITE_P(Aims, ProjectileAimTest,
                         ::testing::Values(AimCase{"AimedNorth", {0, 0, 1}, 90, "North"},
                                           AimCase{"AimedEast", {1, 0, 0}, 0, "East"},
                                           AimCase{"AimHeightIsDropped", {1, 5, 0}, 0, "East"},
                                           AimCase{"NoAimFollowsTheHolderNorth", {}, 0, "North"},
                                           AimCase{"NoAimFollowsTheHolderEast", {}, 90, "East"}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(WeaponTest, AShotPassesOtherLayersHurtsTheFirstTargetAndIsConsumed) {
    Engine::GameObject& bullet = BulletTemplate();
    CharacterDef heroDef;
    heroDef.withMovement = false;
    auto& slot = ArmedCharacter(heroDef, &BlasterTemplate(bullet));
    ShotLog journal;
    Character& bystander = AddCharacter(world, Enemy("Bystander", {0, 0, 3}, BystanderLayer));
    Character& first = AddCharacter(world, Enemy("First", {0, 0, 6}));
    Character& second = AddCharacter(world, Enemy("Second", {0, 0, 9}));
    for (Character* c : {&bystander, &first, &second})
        Watch(*c, journal);
    std::vector<Engine::Ref<Engine::GameObject>> shots;
    const Engine::Connection heardOnProjectileFired =
        static_cast<ProjectileWeapon*>(slot.CurrentWeapon())->OnProjectileFired += [&](Projectile& p) {
            shots.emplace_back(p.Owner());
        };
    slot.WeaponAimComponent()->SetCurrentAim({0, 0, 1});
    slot.ShootStart();
    slot.ShootStop();
    ASSERT_EQ(shots.size(), 1u);
    Run(10);
    EXPECT_EQ(journal.hits, std::vector<std::string>{"First by Bullet(Clone) of Hero"});
    EXPECT_EQ(first.CharacterHealth()->CurrentHealth(), 6);
    EXPECT_EQ(bystander.CharacterHealth()->CurrentHealth(), 10);
    EXPECT_EQ(second.CharacterHealth()->CurrentHealth(), 10);
    EXPECT_FALSE(shots[0]) << "the shot is consumed by its hit";
}

TEST_F(WeaponTest, AWallStopsAndConsumesTheShot) {
    Engine::GameObject& bullet = BulletTemplate();
    CharacterDef heroDef;
    heroDef.withMovement = false;
    auto& slot = ArmedCharacter(heroDef, &BlasterTemplate(bullet));
    AddWall(world, "Wall", {0, 0, 3}, {4, 1, 0.5f});
    Character& enemy = AddCharacter(world, Enemy("Enemy", {0, 0, 6}));
    slot.ShootStart();
    slot.ShootStop();
    Run(10);
    EXPECT_EQ(enemy.CharacterHealth()->CurrentHealth(), 10);
    EXPECT_TRUE(world.FindObjectsOfType<Projectile>().empty());
}

TEST_F(WeaponTest, AFastShotDoesNotSkipOverItsTarget) {
    // 30 units a frame against a body one unit across.
    Engine::GameObject& bullet = BulletTemplate(300);
    CharacterDef heroDef;
    heroDef.withMovement = false;
    auto& slot = ArmedCharacter(heroDef, &BlasterTemplate(bullet));
    Character& enemy = AddCharacter(world, Enemy("Enemy", {0, 0, 10}));
    slot.ShootStart();
    Run(3);
    EXPECT_EQ(enemy.CharacterHealth()->CurrentHealth(), 6);
}

TEST_F(WeaponTest, AShotThatHitsNothingLivesForItsLifetime) {
    Engine::GameObject& bullet = BulletTemplate(1, 0.5f);
    CharacterDef heroDef;
    heroDef.withMovement = false;
    auto& slot = ArmedCharacter(heroDef, &BlasterTemplate(bullet));
    std::vector<Engine::Ref<Engine::GameObject>> shots;
    const Engine::Connection heardOnProjectileFired =
        static_cast<ProjectileWeapon*>(slot.CurrentWeapon())->OnProjectileFired += [&](Projectile& p) {
            shots.emplace_back(p.Owner());
        };
    slot.ShootStart();
    ASSERT_EQ(shots.size(), 1u);
    Run(4);
    ASSERT_TRUE(shots[0]);
    EXPECT_NEAR(shots[0]->transform.Position().z, 0.8f + 0.4f, Tolerance);
    Run(1);
    EXPECT_FALSE(shots[0]);
}

TEST_F(WeaponTest, AShotNeverHurtsItsOwner) {
    // The owner stands on the target layer and the shot starts inside it, flying back through it.
    Engine::GameObject& bullet = BulletTemplate();
    CharacterDef heroDef = Enemy("Hero", {});
    heroDef.withMovement = false;
    auto& slot = ArmedCharacter(heroDef, &BlasterTemplate(bullet));
    auto* weapon = static_cast<ProjectileWeapon*>(slot.CurrentWeapon());
    weapon->spawnOffset = {0, 0, -2}; // behind it, in the frame of a weapon turned south
    slot.WeaponAimComponent()->SetCurrentAim({0, 0, -1});
    slot.ShootStart();
    Run(5);
    EXPECT_EQ(slot.OwnerCharacter()->CharacterHealth()->CurrentHealth(), 10);
}

TEST_F(WeaponTest, SeveralProjectilesPerShotFanOutOverTheSpread) {
    Engine::GameObject& bullet = BulletTemplate();
    CharacterDef heroDef;
    heroDef.withMovement = false;
    auto& slot = ArmedCharacter(heroDef, &BlasterTemplate(bullet));
    auto* weapon = static_cast<ProjectileWeapon*>(slot.CurrentWeapon());
    weapon->projectilesPerShot = 3;
    weapon->spread = 90;
    std::vector<float> xs;
    const Engine::Connection heardOnProjectileFired = weapon->OnProjectileFired += [&](Projectile& p) {
        xs.push_back(p.Direction().x);
        EXPECT_NEAR(p.Direction().Length(), 1, Tolerance);
        EXPECT_EQ(p.ProjectileOwner(), &slot.Owner());
        EXPECT_EQ(p.SourceWeapon(), weapon);
    };
    slot.ShootStart();
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], -std::sqrt(0.5f), Tolerance);
    EXPECT_NEAR(xs[1], 0, Tolerance);
    EXPECT_NEAR(xs[2], std::sqrt(0.5f), Tolerance);
}

TEST_F(WeaponTest, AWeaponWithoutAProjectileTemplateWarnsAndFiresNothing) {
    Engine::GameObject& templ = world.Templates().Create("Empty");
    auto& weapon = templ.AddComponent<ProjectileWeapon>();
    CharacterDef heroDef;
    heroDef.withMovement = false;
    auto& slot = ArmedCharacter(heroDef, &weapon);
    slot.ShootStart();
    EXPECT_TRUE(world.FindObjectsOfType<Projectile>().empty());
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
}

} // namespace
