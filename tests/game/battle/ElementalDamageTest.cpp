#include "game/battle/ElementalDamage.hpp"

#include "BattleFixture.hpp"
#include "action/health/DamageOnTouch.hpp"
#include "action/managers/LevelManager.hpp"
#include "action/weapons/MeleeWeapon.hpp"
#include "action/weapons/Projectile.hpp"
#include "action/weapons/ProjectileWeapon.hpp"

#include <cmath>
#include <functional>
#include <limits>

using namespace BattleTests;
using Tessivar::Battle::CharacterElementalType;
using Tessivar::Battle::ScaleDamage;
using TopDown::CharacterType;

namespace {

struct ScaleCase {
    float multiplier;
    int damage;
    int expected;
};

TEST(ScaleDamageTest, TruncatesTheFloatProductTowardZeroAndHoldsItInRange) {
    const ScaleCase cases[] = {
        {0.5f, 3, 1},    // 1.5
        {0.55f, 10, 5},  // 5.5
        {0.099f, 10, 0}, // below 1 / damage
        {2.4f, 10, 24},  //
        {-0.5f, 3, -1},  // toward zero, not down
        {0.7f, 10, 7},   // 6.99999988 in double, exactly 7 once rounded to float
        {1.0f, 0, 0},    //
        {1e10f, 1000, std::numeric_limits<int>::max()},
        {-1e10f, 1000, std::numeric_limits<int>::min()},
        {std::nanf(""), 5, 0},
        {std::numeric_limits<float>::infinity(), 5, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleDamage(c.multiplier, c.damage), c.expected) << c.multiplier << " x " << c.damage;
}

class ElementalDamageTest : public BattleTest {
protected:
    ElementalDamageTest() {
        Container();
        ActiveLevelManager();
    }

    /// Hits `victim` with `damage` from `instigator` and returns what its health lost.
    static int HealthLost(TopDown::Character& victim, Engine::GameObject* instigator, int damage) {
        auto& health = HealthOf(victim);
        const int before = health.CurrentHealth();
        health.Damage(damage, instigator, 0, 0);
        return before - health.CurrentHealth();
    }
};

struct FormulaCase {
    const char* name;
    CharacterType attackerType;
    EElementType attacker;
    int attackerLevel;
    CharacterType victimType;
    EElementType victim;
    int victimLevel;
    int damage;
    int expected;
};

TEST_F(ElementalDamageTest, TheVictimAloneChoosesTheFormula) {
    // Fire lists only Ice (2.0); its fallbacks are 0.5 towards enemies and 1.0 towards the hero. Level 1
    // deals 1.2 times, level 2 takes half. Water has no row: the default row's fallbacks apply.
    const FormulaCase cases[] = {
        {"hero hits an enemy: player formula", CharacterType::Player, EElementType::Fire, 1,
         CharacterType::AI, EElementType::Water, 0, 10, 6},
        {"enemy hits the hero: enemy formula", CharacterType::AI, EElementType::Fire, 1,
         CharacterType::Player, EElementType::Water, 0, 10, 12},
        {"an enemy hurt by an enemy: player formula", CharacterType::AI, EElementType::Fire, 1,
         CharacterType::AI, EElementType::Water, 0, 10, 6},
        {"a listed kind is the same either way (enemy)", CharacterType::AI, EElementType::Fire, 1,
         CharacterType::AI, EElementType::Ice, 0, 10, 24},
        {"a listed kind is the same either way (hero)", CharacterType::AI, EElementType::Fire, 1,
         CharacterType::Player, EElementType::Ice, 0, 10, 24},
        {"victim level halves, 1.5 truncates to 1", CharacterType::AI, EElementType::Fire, 0,
         CharacterType::Player, EElementType::Water, 2, 3, 1},
        {"0.25 x 3 is below 1: nothing", CharacterType::Player, EElementType::Fire, 0, CharacterType::AI,
         EElementType::Water, 2, 3, 0},
        {"no row for the attacker: default fallbacks (enemy)", CharacterType::Player, EElementType::Water, 0,
         CharacterType::AI, EElementType::Fire, 0, 7, 3},
        {"no row for the attacker: default fallbacks (hero)", CharacterType::AI, EElementType::Water, 0,
         CharacterType::Player, EElementType::Fire, 0, 7, 7},
        {"a level past the table uses the last row", CharacterType::AI, EElementType::Fire, 9,
         CharacterType::Player, EElementType::Water, 9, 10, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& attacker = Fighter({"Attacker", {}, c.attackerType, c.attacker, c.attackerLevel});
        auto& victim = Fighter({"Victim", {}, c.victimType, c.victim, c.victimLevel});
        EXPECT_EQ(HealthLost(victim, &attacker.Owner(), c.damage), c.expected);
        world.DestroyNow(attacker.Owner());
        world.DestroyNow(victim.Owner());
    }
}

TEST_F(ElementalDamageTest, TheFrameworkAppliesTheScaledHitWithTheOtherArgumentsUnchanged) {
    auto& attacker = Fighter({"Attacker", {}, CharacterType::AI, EElementType::Fire, 1});
    auto& victim = Fighter({"Victim", {}, CharacterType::Player, EElementType::Ice, 0});
    auto& health = HealthOf(victim);
    std::vector<TopDown::DamageReport> reports;
    const Engine::Connection heardOnDamage = health.OnDamage += [&](const TopDown::DamageReport& report) {
        reports.push_back(report);
    };

    health.Damage(10, &attacker.Owner(), 0, 1.5f, {1, 0, 0});

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].damage, 24);
    EXPECT_EQ(reports[0].instigator.Get(), &attacker.Owner());
    EXPECT_EQ(reports[0].direction, (Engine::Vector3{1, 0, 0}));
    EXPECT_TRUE(health.IsInvulnerable());
    Run(14);
    EXPECT_TRUE(health.IsInvulnerable());
    Run(2);
    EXPECT_FALSE(health.IsInvulnerable());
}

struct ProjectileCase {
    const char* name;
    /// Builds the instigator next to `shooter` (Fire, level 1, the hero) and returns it.
    std::function<Engine::GameObject&(Engine::World&, TopDown::Character& shooter)> build;
    int expected;
};

Engine::GameObject& Shot(Engine::World& world, Engine::GameObject* parent, bool withElement,
                         Engine::GameObject* owner) {
    Engine::GameObject& shot = world.CreateObject("Shot", parent);
    shot.AddComponent<TopDown::Projectile>().SetProjectileOwner(owner);
    if (withElement) {
        auto& own = shot.AddComponent<CharacterElementalType>();
        own.Type = EElementType::Water;
        own.Level = 0;
    }
    return shot;
}

TEST_F(ElementalDamageTest, AProjectileCountsWithItsOwnerOrTheWeaponItSitsUnder) {
    // Against Ice: Fire at level 1 deals 2.4 times, Water 0.5 times, Lava (the weapon copy below) 0.5.
    const ProjectileCase cases[] = {
        {"its own element gives way to its owner's",
         [](Engine::World& w, TopDown::Character& shooter) -> Engine::GameObject& {
             return Shot(w, nullptr, true, &shooter.Owner());
         },
         24},
        {"without one of its own it takes the marked weapon's copy",
         [](Engine::World& w, TopDown::Character& shooter) -> Engine::GameObject& {
             Engine::GameObject& weapon = w.CreateObject("Weapon", &shooter.Owner());
             auto& copy = weapon.AddComponent<CharacterElementalType>();
             copy.Type = EElementType::Fire;
             copy.Level = 0;
             return Shot(w, &weapon, false, &shooter.Owner());
         },
         20},
        {"no element on it or above it: no damage",
         [](Engine::World& w, TopDown::Character& shooter) -> Engine::GameObject& {
             return Shot(w, nullptr, false, &shooter.Owner());
         },
         0},
        {"the owner is looked up on its own object only",
         [](Engine::World& w, TopDown::Character& shooter) -> Engine::GameObject& {
             Engine::GameObject& muzzle = w.CreateObject("Muzzle", &shooter.Owner());
             return Shot(w, nullptr, true, &muzzle);
         },
         0},
        {"a projectile without an owner: no damage",
         [](Engine::World& w, TopDown::Character&) -> Engine::GameObject& {
             return Shot(w, nullptr, true, nullptr);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& shooter = Fighter({"Hero", {}, CharacterType::Player, EElementType::Fire, 1, 100, HeroLayer});
        auto& victim = Fighter({"Enemy", {}, CharacterType::AI, EElementType::Ice, 0});
        Engine::GameObject& instigator = c.build(world, shooter);
        EXPECT_EQ(HealthLost(victim, &instigator, 10), c.expected);
        world.DestroyNow(instigator);
        world.DestroyNow(shooter.Owner());
        world.DestroyNow(victim.Owner());
    }
}

TEST_F(ElementalDamageTest, HitsWithoutBothElementsAreIgnoredWithoutFeedback) {
    struct Case {
        const char* name;
        bool attackerElemental;
        bool victimElemental;
        bool nullInstigator;
    };
    const Case cases[] = {
        {"the source belongs to no elemental character", false, true, false},
        {"the victim has no element", true, false, false},
        {"there is no source", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FighterDef attackerDef{"Attacker"};
        attackerDef.elemental = c.attackerElemental;
        FighterDef victimDef{"Victim", {}, CharacterType::Player};
        victimDef.elemental = c.victimElemental;
        auto& attacker = Fighter(attackerDef);
        auto& victim = Fighter(victimDef);
        auto& health = HealthOf(victim);
        int raised = 0;
        const Engine::Connection heardOnDamage = health.OnDamage += [&](const TopDown::DamageReport&) {
            ++raised;
        };

        health.Damage(1000, c.nullInstigator ? nullptr : &attacker.Owner(), 1, 1);

        EXPECT_EQ(health.CurrentHealth(), 100);
        EXPECT_EQ(raised, 0);
        EXPECT_FALSE(health.IsInvulnerable());
        EXPECT_FALSE(health.IsFlickering());
        EXPECT_EQ(health.LastInstigator(), nullptr);
        world.DestroyNow(attacker.Owner());
        world.DestroyNow(victim.Owner());
    }
}

class DamageWithoutGameLevelManagerTest : public BattleTest {};

TEST_F(DamageWithoutGameLevelManagerTest, HitsAreIgnoredWithoutTheGamesLevelManager) {
    Container();
    for (bool frameworkManager : {false, true}) {
        SCOPED_TRACE(frameworkManager ? "the framework's plain level manager" : "no level manager");
        Engine::GameObject* manager = nullptr;
        if (frameworkManager) {
            manager = &world.CreateObject("PlainLevelManager");
            manager->AddComponent<TopDown::LevelManager>();
        }
        auto& attacker = Fighter({"Attacker", {}, CharacterType::AI, EElementType::Fire, 1});
        auto& victim = Fighter({"Victim", {}, CharacterType::Player, EElementType::Ice, 0});
        HealthOf(victim).Damage(10, &attacker.Owner(), 0, 0);
        EXPECT_EQ(HealthOf(victim).CurrentHealth(), 100);
        if (manager)
            world.DestroyNow(*manager);
        world.DestroyNow(attacker.Owner());
        world.DestroyNow(victim.Owner());
    }
}

TEST_F(DamageWithoutGameLevelManagerTest, ALevelManagerWithoutConfigurationReportsAndIgnoresTheHit) {
    Container();
    config.reset();
    auto& manager = InactiveLevelManager(nullptr);
    manager.Owner().SetActive(true);
    auto& attacker = Fighter({"Attacker", {}, CharacterType::AI, EElementType::Fire, 1});
    auto& victim = Fighter({"Victim", {}, CharacterType::Player, EElementType::Ice, 0});
    errorsExpected = true;
    HealthOf(victim).Damage(10, &attacker.Owner(), 0, 0);
    EXPECT_EQ(HealthOf(victim).CurrentHealth(), 100);
    ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Error)[0].find("no configuration"), std::string::npos);
}

TEST_F(ElementalDamageTest, ANegativeAuthoredLevelIsReportedAndTheHitIgnored) {
    auto& attacker = Fighter({"Attacker", {}, CharacterType::AI, EElementType::Fire, -1});
    auto& victim = Fighter({"Victim", {}, CharacterType::Player, EElementType::Ice, 0});
    errorsExpected = true;
    EXPECT_EQ(HealthLost(victim, &attacker.Owner(), 10), 0);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
}

// The framework's own damage sources reach the scaling: a melee swing hits through the damage area under
// the weapon, which counts with the copy the hero's element left on the weapon when it was marked.
TEST_F(ElementalDamageTest, AMeleeSwingCountsWithTheCopyOnTheMarkedWeapon) {
    Engine::GameObject& swordTemplate = world.Templates().Create("Sword");
    auto& sword = swordTemplate.AddComponent<TopDown::MeleeWeapon>();
    sword.weaponName = "Sword";
    sword.targetLayerMask = Engine::LayerMask::Of({EnemyLayer});
    sword.damageCaused = 10;
    sword.invincibilityDuration = 0;
    sword.areaRadius = 1;

    auto& hero = Fighter({"Hero", {}, CharacterType::Player, EElementType::Fire, 1, 100, HeroLayer});
    auto& slot = hero.Owner().AddComponent<TopDown::CharacterHandleWeapon>();
    slot.initialWeapon = &sword;
    auto& enemy = Fighter({"Enemy", {0, 0, 1}, CharacterType::AI, EElementType::Ice, 0});
    Run(2);
    const auto* copy = slot.CurrentWeapon()->Owner().GetComponent<CharacterElementalType>();
    ASSERT_NE(copy, nullptr);
    // Later changes of the hero leave the weapon's copy as it was marked.
    ElementOf(hero).Type = EElementType::Water;

    slot.ShootStart();
    Run(3);
    EXPECT_EQ(HealthOf(enemy).CurrentHealth(), 100 - 24);
}

TEST_F(ElementalDamageTest, AFiredProjectileCountsWithTheHeroOnlyWhenItCarriesAnElement) {
    for (bool bulletElemental : {true, false}) {
        SCOPED_TRACE(bulletElemental ? "bullet with an element" : "bullet without one");
        Engine::GameObject& bullet = world.Templates().Create("Bullet");
        auto& sphere = bullet.AddComponent<Engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.2f;
        bullet.AddComponent<TopDown::Projectile>().speed = 20;
        auto& touch = bullet.AddComponent<TopDown::DamageOnTouch>();
        touch.targetLayerMask = Engine::LayerMask::Of({EnemyLayer});
        touch.damageCaused = 10;
        touch.consumption = TopDown::HitConsumption::DestroySelf;
        if (bulletElemental)
            bullet.AddComponent<CharacterElementalType>().Type = EElementType::Water;
        Engine::GameObject& blaster = world.Templates().Create("Blaster");
        auto& weapon = blaster.AddComponent<TopDown::ProjectileWeapon>();
        weapon.projectileTemplate = &bullet;
        weapon.spawnOffset = {0, 0, 0.8f};

        auto& hero = Fighter({"Hero", {}, CharacterType::Player, EElementType::Fire, 1, 100, HeroLayer});
        auto& slot = hero.Owner().AddComponent<TopDown::CharacterHandleWeapon>();
        slot.initialWeapon = &weapon;
        auto& enemy = Fighter({"Enemy", {0, 0, 3}, CharacterType::AI, EElementType::Ice, 0});
        Run(1);
        slot.ShootStart();
        Run(5);
        EXPECT_EQ(HealthOf(enemy).CurrentHealth(), bulletElemental ? 100 - 24 : 100);
        world.DestroyNow(hero.Owner());
        world.DestroyNow(enemy.Owner());
    }
}

} // namespace
