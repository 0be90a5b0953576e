#include "action/health/DamageOnTouch.hpp"

#include "action/health/HealthTypes.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "tests/action/character/ActionTestSupport.hpp"

#include <vector>

using namespace ActionTests;
using namespace TopDown;
using Engine::Vector3;

namespace {

/// A damage area: a trigger sphere with a damage-on-touch, placed while inactive.
DamageOnTouch& AddArea(Engine::World& world, Vector3 position, Engine::LayerMask targets,
                       HitConsumption consumption = HitConsumption::Remain,
                       HitRepeat repeat = HitRepeat::OncePerActivation) {
    Engine::GameObject& object = world.CreateObject("Area");
    object.SetActive(false);
    object.transform.SetPosition(position);
    auto& sphere = object.AddComponent<Engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 1;
    auto& damage = object.AddComponent<DamageOnTouch>();
    damage.targetLayerMask = targets;
    damage.damageCaused = 3;
    damage.invincibilityDuration = 0;
    damage.flickerDuration = 0;
    damage.consumption = consumption;
    damage.repeat = repeat;
    object.SetActive(true);
    return damage;
}

TEST_F(ActionTest, AnAreaHurtsLiveHealthsOnItsLayersOnly) {
    struct Case {
        const char* what;
        int victimLayer;
        bool victimIsTrigger;
        bool victimDead;
        bool ignored;
        int expectedHealth;
    };
    const Case cases[] = {
        {"target layer", EnemyLayer, false, false, false, 7},
        {"other layer", BystanderLayer, false, false, false, 10},
        {"a trigger on the target layer", EnemyLayer, true, false, false, 10},
        {"an ignored object", EnemyLayer, false, false, true, 10},
        {"a dead health", EnemyLayer, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World local;
        CharacterDef def{"Victim", {0.5f, 0, 0}};
        def.layer = c.victimLayer;
        Character& victim = AddCharacter(local, def);
        victim.Owner().GetComponent<Engine::SphereCollider>()->isTrigger = c.victimIsTrigger;
        if (c.victimDead)
            victim.CharacterHealth()->Kill();
        DamageOnTouch& area = AddArea(local, {}, Engine::LayerMask::Of({EnemyLayer}));
        if (c.ignored)
            area.IgnoreObject(victim.Owner());
        int hits = 0;
        const Engine::Connection heardOnHitDamageable = area.OnHitDamageable += [&](Health&) {
            ++hits;
        };
        for (int i = 0; i < 3; ++i)
            local.Tick(Step);
        EXPECT_EQ(victim.CharacterHealth()->CurrentHealth(), c.expectedHealth);
        EXPECT_EQ(hits, c.expectedHealth == 7 ? 1 : 0);
    }
}

TEST_F(ActionTest, AHealthOnAParentOfTheTouchedColliderIsTheOneHurt) {
    CharacterDef def{"Victim", {5, 0, 0}};
    def.layer = EnemyLayer;
    Character& victim = AddCharacter(world, def);
    Engine::GameObject& limb = world.CreateObject("Limb", &victim.Owner());
    limb.SetActive(false);
    limb.layer = EnemyLayer;
    limb.transform.SetPosition({0, 0, 0});
    limb.AddComponent<Engine::SphereCollider>().radius = 0.3f;
    limb.SetActive(true);
    AddArea(world, {0, 0, 0}, Engine::LayerMask::Of({EnemyLayer}));
    Run(2);
    EXPECT_EQ(victim.CharacterHealth()->CurrentHealth(), 7);
}

TEST_F(ActionTest, RepeatedTouchesFollowTheRepeatMode) {
    struct Case {
        const char* what;
        HitRepeat repeat;
        float invincibility;
        int frames;
        int expectedHealth;
    };
    const Case cases[] = {
        {"once per activation", HitRepeat::OncePerActivation, 0, 5, 27},
        {"every contact", HitRepeat::EveryContact, 0, 5, 15},
        {"every contact spaced by invincibility", HitRepeat::EveryContact, 0.25f, 5, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World local;
        CharacterDef def{"Victim", {0.5f, 0, 0}};
        def.layer = EnemyLayer;
        def.health = 30;
        Character& victim = AddCharacter(local, def);
        DamageOnTouch& area =
            AddArea(local, {}, Engine::LayerMask::Of({EnemyLayer}), HitConsumption::Remain, c.repeat);
        area.invincibilityDuration = c.invincibility;
        for (int i = 0; i < c.frames; ++i)
            local.Tick(Step);
        // The enter and the stay of the first frame of contact are one touch.
        EXPECT_EQ(victim.CharacterHealth()->CurrentHealth(), c.expectedHealth);
    }
}

TEST_F(ActionTest, ReEnablingAnAreaLetsItHitTheSameHealthAgain) {
    CharacterDef def{"Victim", {0.5f, 0, 0}};
    def.layer = EnemyLayer;
    Character& victim = AddCharacter(world, def);
    DamageOnTouch& area = AddArea(world, {}, Engine::LayerMask::Of({EnemyLayer}));
    Run(2);
    area.Owner().SetActive(false);
    Run(1);
    area.Owner().SetActive(true);
    Run(2);
    EXPECT_EQ(victim.CharacterHealth()->CurrentHealth(), 4);
}

TEST_F(ActionTest, AConsumedSourceDestroysItselfAfterOneHitOrBlock) {
    struct Case {
        const char* what;
        int layer;
        int expectedHealth;
        bool survives;
    };
    const Case cases[] = {
        {"damage consumes", EnemyLayer, 7, false},
        {"an obstacle consumes", WallLayer, 10, false},
        {"anything else passes", BystanderLayer, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World local;
        CharacterDef def{"Victim", {0.5f, 0, 0}};
        def.layer = c.layer;
        Character& victim = AddCharacter(local, def);
        // A second victim in reach: a consumed source hurts only one.
        CharacterDef second{"Second", {-0.5f, 0, 0}};
        second.layer = EnemyLayer;
        Character& other = AddCharacter(local, second);
        if (c.layer != EnemyLayer)
            other.Owner().transform.SetPosition({40, 0, 0});
        DamageOnTouch& area =
            AddArea(local, {}, Engine::LayerMask::Of({EnemyLayer}), HitConsumption::DestroySelf);
        area.obstacleLayerMask = Engine::LayerMask::Of({WallLayer});
        Engine::Ref<Engine::GameObject> source(area.Owner());
        int blocks = 0;
        const Engine::Connection heardOnHitObstacle = area.OnHitObstacle += [&](Engine::GameObject&) {
            ++blocks;
        };
        for (int i = 0; i < 3; ++i)
            local.Tick(Step);
        const int total =
            victim.CharacterHealth()->CurrentHealth() + other.CharacterHealth()->CurrentHealth();
        EXPECT_EQ(total, c.expectedHealth + 10) << "one hit at most";
        EXPECT_EQ(static_cast<bool>(source), c.survives);
        EXPECT_EQ(blocks, c.layer == WallLayer ? 1 : 0);
    }
}

/// A health that halves every hit before applying it, as a derived health with its own rules would.
class HalvingHealth final : public Health {
public:
    std::vector<std::string> instigators;
    void Damage(int damage, Engine::GameObject* instigator, float flicker, float invincibility,
                Engine::Vector3 direction) override {
        instigators.push_back(instigator ? instigator->name : "none");
        Health::Damage(damage / 2, instigator, flicker, invincibility, direction);
    }
};

TEST_F(ActionTest, TouchesGoThroughTheOverridableDamageWithTheSourceAsInstigator) {
    Engine::GameObject& victim = world.CreateObject("Victim");
    victim.SetActive(false);
    victim.layer = EnemyLayer;
    victim.transform.SetPosition({0.5f, 0, 0});
    victim.AddComponent<Engine::SphereCollider>();
    auto& health = victim.AddComponent<HalvingHealth>();
    health.initialHealth = health.maximumHealth = 20;
    victim.SetActive(true);
    DamageOnTouch& area = AddArea(world, {}, Engine::LayerMask::Of({EnemyLayer}));
    area.damageCaused = 9;
    Run(2);
    EXPECT_EQ(health.CurrentHealth(), 16);
    EXPECT_EQ(health.instigators, std::vector<std::string>{"Area"});
}

TEST_F(ActionTest, AHitMakesTheModelFlickerForItsDuration) {
    Character& hero = AddCharacter(world, {});
    Engine::GameObject& model = world.CreateObject("Model", &hero.Owner());
    auto& renderer = model.AddComponent<Engine::MeshRenderer>();
    Health& health = *hero.CharacterHealth();
    health.model = &model;
    health.flickerInterval = 0.2f;
    health.Damage(1, nullptr, 0.8f, 0);
    // Frames at 0.1 .. 1.0 s: shown for 0.2 s, hidden for 0.2 s, ..., shown again after 0.8 s.
    const bool expected[] = {true, false, false, true, true, false, false, true, true, true};
    for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
        Run(1);
        EXPECT_EQ(renderer.Enabled(), expected[frame]) << "frame " << frame + 1;
    }
    EXPECT_FALSE(health.IsFlickering());
}

TEST_F(ActionTest, DeathShowsAFlickeringModelAgain) {
    Character& hero = AddCharacter(world, {});
    Engine::GameObject& model = world.CreateObject("Model", &hero.Owner());
    auto& renderer = model.AddComponent<Engine::MeshRenderer>();
    Health& health = *hero.CharacterHealth();
    health.model = &model;
    health.flickerInterval = 0.1f;
    health.Damage(1, nullptr, 2, 0);
    Run(1);
    ASSERT_FALSE(renderer.Enabled());
    health.Kill();
    EXPECT_TRUE(renderer.Enabled());
}

TEST(HealthTypesTest, TheComponentsAreRegisteredUnderTheFrameworkNames) {
    RegisterHealthTypes();
    for (const char* name : {"TopDown.Health", "TopDown.DamageOnTouch", "TopDown.DeathRemoval"}) {
        const auto* type = Engine::Reflect::Registry::Instance().Find(name);
        ASSERT_NE(type, nullptr) << name;
    }
    const auto* health = Engine::Reflect::Registry::Instance().Find("TopDown.Health");
    EXPECT_NE(health->FindField("initialHealth"), nullptr);
    EXPECT_NE(health->FindField("maximumHealth"), nullptr);
    EXPECT_TRUE(static_cast<bool>(health->createComponent));
}

} // namespace
