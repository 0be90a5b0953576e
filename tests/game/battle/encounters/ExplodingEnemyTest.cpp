#include "EncounterFixture.hpp"
#include "action/ai/AIBrain.hpp"
#include "engine/media/Animator.hpp"
#include "engine/reflect/Describe.hpp"
#include "game/battle/encounters/AIActionDeathWithDamage.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using namespace EncounterTests;
using Tessivar::Battle::AIActionDeathWithDamage;
using Tessivar::Battle::ElementalHealth;
using ::testing::ElementsAre;

namespace {

/// A weapon that does nothing when used: the exploding enemy only holds it.
class ProbeWeapon : public TopDown::Weapon {
protected:
    void WeaponUse() override {}
    BOOST_DESCRIBE_CLASS(ProbeWeapon, (TopDown::Weapon), (), (), ())
};

/// Where the bomber stands: (1, 0, 0) in a room placed at (2, 0, 0), so at (3, 0, 0) in the world.
constexpr Engine::Vector3 Centre{3, 0, 0};

class ExplodingEnemyTest : public EncounterTest {
protected:
    ExplodingEnemyTest() {
        Engine::Reflect::RegisterClass<ProbeWeapon>("Tests.ProbeWeapon");
        Engine::GameObject& weaponTemplate = world.Templates().Create("Fuse");
        weaponTemplate.AddComponent<ProbeWeapon>().weaponName = "Fuse";
        weaponTemplate.AddComponent<TopDown::WeaponAim>();
        blast = &world.Templates().Create("Blast");

        room = &world.CreateObject("Room");
        room->transform.SetPosition({2, 0, 0});
        Engine::GameObject& enemy = world.CreateObject("Bomber", room);
        enemy.SetActive(false);
        enemy.layer = EnemyLayer;
        enemy.transform.SetLocalPosition({1, 0, 0});
        enemy.AddComponent<Engine::SphereCollider>();
        bomber = &enemy.AddComponent<TopDown::Character>();
        auto& element = enemy.AddComponent<Tessivar::Battle::CharacterElementalType>();
        element.Type = EElementType::Lava;
        auto& life = enemy.AddComponent<ElementalHealth>();
        life.initialHealth = life.maximumHealth = 20;
        life.removalOnDeath = TopDown::DeathRemoval::Deactivate;
        // The time of a death animation; one test below removes the bomber at once instead.
        life.delayBeforeRemoval = 0.5f;
        slot = &enemy.AddComponent<TopDown::CharacterHandleWeapon>();
        slot->initialWeapon = weaponTemplate.GetComponent<ProbeWeapon>();
        animator = &world.CreateObject("Model", &enemy).AddComponent<Engine::Animator>();
        Engine::GameObject& warningObject = world.CreateObject("Warning", &enemy);
        warningObject.SetActive(false);
        warning = &warningObject.AddComponent<Engine::ParticleSystem>();

        Engine::GameObject& brainObject = world.CreateObject("Brain", &enemy);
        action = &brainObject.AddComponent<AIActionDeathWithDamage>();
        action->effectOnDeath = blast;
        action->effectPrevDeath = warning;
        brain = &brainObject.AddComponent<TopDown::AIBrain>();
        brain->states = {TopDown::AIState{"Idle", {}, {}}, TopDown::AIState{"Boom", {action}, {}}};
        enemy.SetActive(true);
        level->IsFreeze = false;
    }

    /// A character of `type` with a collider of unit radius and an elemental health of 100 at `offset` from
    /// the bomber, on the hero's or the enemies' layer by its type.
    ElementalHealth& Bystander(const std::string& name, TopDown::CharacterType type, EElementType element,
                               Engine::Vector3 offset) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        object.layer = type == TopDown::CharacterType::Player ? HeroLayer : EnemyLayer;
        object.transform.SetPosition(Centre + offset);
        object.AddComponent<Engine::SphereCollider>().radius = 1;
        object.AddComponent<TopDown::Character>().characterType = type;
        object.AddComponent<Tessivar::Battle::CharacterElementalType>().Type = element;
        auto& life = object.AddComponent<ElementalHealth>();
        life.initialHealth = life.maximumHealth = 100;
        life.removalOnDeath = TopDown::DeathRemoval::Keep;
        object.SetActive(true);
        return life;
    }

    TopDown::WeaponAim& Aim() const { return *slot->CurrentWeapon()->Aim(); }
    std::size_t Blasts() const {
        std::size_t count = 0;
        for (std::size_t i = 0; i < room->ChildCount(); ++i)
            count += room->Child(i).name.starts_with("Blast") ? 1 : 0;
        return count;
    }

    Engine::GameObject* room = nullptr;
    Engine::GameObject* blast = nullptr;
    TopDown::Character* bomber = nullptr;
    TopDown::CharacterHandleWeapon* slot = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::ParticleSystem* warning = nullptr;
    AIActionDeathWithDamage* action = nullptr;
    TopDown::AIBrain* brain = nullptr;
};

TEST_F(ExplodingEnemyTest, WithTheDefaultsTheEnemyExplodesAfter41WaitsOf5Hundredths) {
    Frames(3);
    ASSERT_NE(slot->CurrentWeapon(), nullptr);
    Aim().SetCurrentAim({1, 0, 0});
    brain->TransitionToState("Boom");
    Frames(1); // the first perform starts the count-down in frame 4
    const int64_t start = Frame();
    EXPECT_THAT(animator->TriggerHistory(), ElementsAre("Attack"));
    EXPECT_TRUE(warning->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(warning->PlaybackSpeed(), 0);
    EXPECT_EQ(Aim().CurrentAim(), Engine::Vector3::Zero()) << "the action never aims its weapon";

    // The warning plays ever faster: (2 - time left) x 10 after each wait.
    const struct {
        int waits;
        float speed;
    } ramp[] = {{1, 0.5f}, {20, 10}, {40, 20}};
    for (const auto& point : ramp) {
        RunToFrame(start + point.waits);
        EXPECT_NEAR(warning->PlaybackSpeed(), point.speed, 1e-3f) << point.waits << " waits";
    }
    EXPECT_FALSE(bomber->IsDead()) << "after 40 steps of 0.05 a hair of the 2 s is left";
    EXPECT_EQ(Blasts(), 0u);

    RunToFrame(start + 41);
    EXPECT_TRUE(bomber->IsDead());
    ASSERT_EQ(Blasts(), 1u);
    EXPECT_EQ(room->Child(room->ChildCount() - 1).transform.LocalPosition(), (Engine::Vector3{1, 0, 0}))
        << "the blast sits in the bomber's parent, at its local position";
    EXPECT_FALSE(brain->brainActive);
    EXPECT_FALSE(brain->Enabled());
    EXPECT_FALSE(brain->Owner().ActiveSelf());
    EXPECT_THAT(animator->TriggerHistory(), ElementsAre("Attack")) << "one count-down per entry";
    RunToFrame(start + 51);
    EXPECT_FALSE(bomber->Owner().ActiveSelf()) << "the framework's removal of the dead, 0.5 s later";
}

TEST_F(ExplodingEnemyTest, TheBlastHurtsEveryCharacterCloserThanTheRadiusScaledByTheElements) {
    struct Victim {
        const char* name;
        TopDown::CharacterType type;
        EElementType element;
        Engine::Vector3 offset;
        int lossAt10, lossAt9_9;
    };
    // Lava against Water is 2; other kinds fall back to 0.5 for AI victims and 1.0 for the hero.
    const Victim victims[] = {
        {"the hero", TopDown::CharacterType::Player, EElementType::Fire, {5, 0, 0}, 10, 9},
        {"a Water enemy", TopDown::CharacterType::AI, EElementType::Water, {0, 0, 3}, 20, 18},
        {"a Fire enemy just inside", TopDown::CharacterType::AI, EElementType::Fire, {0, 0, -9.99f}, 5, 4},
        {"a Fire enemy at the radius", TopDown::CharacterType::AI, EElementType::Fire, {0, 0, 10}, 0, 0},
        {"a Fire enemy outside", TopDown::CharacterType::AI, EElementType::Fire, {-6, 0, 8.1f}, 0, 0},
    };
    Frames(1);
    for (float damage : {10.0f, 9.9f}) {
        SCOPED_TRACE("damage " + std::to_string(damage));
        std::vector<ElementalHealth*> healths;
        for (const Victim& v : victims)
            healths.push_back(&Bystander(v.name, v.type, v.element, v.offset));
        action->damage = damage;
        action->Explode();
        for (std::size_t i = 0; i < healths.size(); ++i) {
            SCOPED_TRACE(victims[i].name);
            const int expectedLoss = damage == 10.0f ? victims[i].lossAt10 : victims[i].lossAt9_9;
            EXPECT_EQ(100 - healths[i]->CurrentHealth(), expectedLoss);
            world.DestroyNow(healths[i]->Owner());
        }
        EXPECT_EQ(bomber->CharacterHealth()->CurrentHealth(), damage == 10.0f ? 15 : 16)
            << "the bomber, alive here, is in its own blast (Lava on Lava falls back to 0.5)";
        bomber->CharacterHealth()->ResetHealthToMaxHealth();
        Frames(1);
    }
}

TEST_F(ExplodingEnemyTest,
       TheBlastReachesEveryActiveCharacterInRangeWhereverItsColliderIsAndMeasuresInSpace) {
    enum class Body { Solid, Trigger, TwoColliders, ColliderOnChild, NoCollider, MovedInThisFrame };
    struct Victim {
        const char* name;
        Engine::Vector3 offset;
        Body body;
        int loss; // a Fire enemy takes half of 10 from Lava
    };
    const Victim victims[] = {
        {"above the blast, within the radius in space", {6, 7.9f, 0}, Body::Solid, 5},
        {"above the blast, at the radius in space though near on the ground", {6, 8, 0}, Body::Solid, 0},
        {"with a trigger for a body", {0, 0, 4}, Body::Trigger, 5},
        {"with two colliders, hit once", {0, 0, -4}, Body::TwoColliders, 5},
        {"with its collider on a child object", {-4, 0, 0}, Body::ColliderOnChild, 5},
        {"with no collider at all", {-3, 0, 3}, Body::NoCollider, 5},
        {"that walked into range earlier in the frame", {3, 0, -3}, Body::MovedInThisFrame, 5},
    };
    constexpr Engine::Vector3 FarAway{200, 0, 200};
    std::vector<ElementalHealth*> healths;
    for (const Victim& v : victims) {
        ElementalHealth& life = Bystander(v.name, TopDown::CharacterType::AI, EElementType::Fire, v.offset);
        if (v.body == Body::Trigger)
            life.Owner().GetComponent<Engine::SphereCollider>()->isTrigger = true;
        else if (v.body == Body::TwoColliders)
            life.Owner().AddComponent<Engine::BoxCollider>();
        else if (v.body == Body::ColliderOnChild || v.body == Body::NoCollider)
            world.DestroyNow(*life.Owner().GetComponent<Engine::SphereCollider>());
        if (v.body == Body::ColliderOnChild)
            world.CreateObject("Body", &life.Owner()).AddComponent<Engine::SphereCollider>().radius = 1;
        if (v.body == Body::MovedInThisFrame)
            life.Owner().transform.SetPosition(Centre + FarAway);
        healths.push_back(&life);
    }
    // Colliders that belong to no character: a wall through the blast and a shot in it.
    Engine::GameObject& wall = world.CreateObject("Wall");
    wall.transform.SetPosition(Centre);
    wall.AddComponent<Engine::BoxCollider>().size = {30, 1, 1};
    Engine::GameObject& shot = world.CreateObject("Shot");
    shot.transform.SetPosition(Centre + Engine::Vector3{1, 0, 1});
    shot.AddComponent<Engine::SphereCollider>().isTrigger = true;
    Frames(1); // the physics reads the trigger flags set after enabling
    for (std::size_t i = 0; i < healths.size(); ++i)
        if (victims[i].body == Body::MovedInThisFrame)
            healths[i]->Owner().transform.SetPosition(Centre + victims[i].offset);

    action->Explode();
    for (std::size_t i = 0; i < healths.size(); ++i)
        EXPECT_EQ(100 - healths[i]->CurrentHealth(), victims[i].loss) << victims[i].name;
    EXPECT_TRUE(ErrorsWith("AIActionDeathWithDamage").empty()) << "colliders of no character are passed by";
}

TEST_F(ExplodingEnemyTest, ARadiusThatIsNoDistanceHurtsNobody) {
    ElementalHealth& hero = Bystander("Hero", TopDown::CharacterType::Player, EElementType::Fire, {2, 0, 0});
    Frames(1);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
        action->radius = bad;
        action->Explode();
        EXPECT_EQ(hero.CurrentHealth(), 100) << bad;
        EXPECT_EQ(bomber->CharacterHealth()->CurrentHealth(), 20) << bad;
    }
}

TEST_F(ExplodingEnemyTest, LeavingTheStateStopsTheWeaponButNotTheCountDownAndReenteringStartsAnother) {
    ElementalHealth& hero = Bystander("Hero", TopDown::CharacterType::Player, EElementType::Fire, {2, 0, 0});
    Frames(3);
    brain->TransitionToState("Boom");
    Frames(1);
    const int64_t start = Frame();
    slot->ShootStart();
    ASSERT_TRUE(slot->CurrentWeapon()->TriggerHeld());

    RunToFrame(start + 5);
    brain->TransitionToState("Idle");
    EXPECT_FALSE(slot->CurrentWeapon()->TriggerHeld()) << "leaving the state force-stops the weapon";
    Aim().SetCurrentAim({0, 0, 1});
    Frames(1);
    EXPECT_EQ(Aim().CurrentAim(), (Engine::Vector3{0, 0, 1})) << "outside the state the aim is left alone";

    RunToFrame(start + 10);
    brain->TransitionToState("Boom");
    Frames(1);
    EXPECT_THAT(animator->TriggerHistory(), ElementsAre("Attack", "Attack"));

    RunToFrame(start + 40);
    EXPECT_FALSE(bomber->IsDead());
    RunToFrame(start + 41);
    EXPECT_TRUE(bomber->IsDead()) << "the first count-down ran on through the exit";
    RunToFrame(start + 80);
    EXPECT_EQ(hero.CurrentHealth(), 90) << "the dead bomber explodes once";
    EXPECT_EQ(Blasts(), 1u);
}

TEST_F(ExplodingEnemyTest, ABomberThatItsDeathRemovesAtOnceStillHitsWithItsElement) {
    // The framework deactivates a dead character at once when its removal has no delay: the blast that
    // follows still counts with the bomber's element, as the hit is dealt by it.
    bomber->CharacterHealth()->delayBeforeRemoval = 0;
    ElementalHealth& hero = Bystander("Hero", TopDown::CharacterType::Player, EElementType::Fire, {2, 0, 0});
    ElementalHealth& ally = Bystander("Ally", TopDown::CharacterType::AI, EElementType::Water, {0, 0, 2});
    Frames(3);
    brain->TransitionToState("Boom");
    RunToFrame(50);
    ASSERT_TRUE(bomber->IsDead());
    EXPECT_FALSE(bomber->Owner().ActiveSelf());
    EXPECT_EQ(hero.CurrentHealth(), 90);
    EXPECT_EQ(ally.CurrentHealth(), 80);
}

TEST_F(ExplodingEnemyTest, ABomberWithoutWarningEffectOrWeaponLogsWhatIsMissingAndStillExplodes) {
    ElementalHealth& hero = Bystander("Hero", TopDown::CharacterType::Player, EElementType::Fire, {2, 0, 0});
    action->effectPrevDeath = nullptr;
    Engine::GameObject& statue = world.CreateObject("Statue");
    statue.transform.SetPosition(Centre + Engine::Vector3{1, 0, 0});
    statue.AddComponent<Engine::SphereCollider>();
    statue.AddComponent<TopDown::Character>();
    statue.AddComponent<TopDown::Health>();
    Frames(1);
    slot->ChangeWeapon(nullptr, "");
    brain->TransitionToState("Boom");
    RunToFrame(50);
    EXPECT_TRUE(bomber->IsDead());
    EXPECT_EQ(hero.CurrentHealth(), 90);
    EXPECT_THAT(ErrorsWith("AIActionDeathWithDamage on 'Brain'"),
                ElementsAre(::testing::HasSubstr("no weapon"), ::testing::HasSubstr("no warning effect"),
                            ::testing::HasSubstr("'Statue' in the blast has no ElementalHealth")));
    EXPECT_EQ(statue.GetComponent<TopDown::Health>()->CurrentHealth(), 10) << "it is skipped, not hit raw";
}

} // namespace
