#include "ActionTestSupport.hpp"
#include "action/character/CharacterEvents.hpp"
#include "engine/physics/CharacterMover.hpp"

#include <vector>

using namespace ActionTests;
using namespace TopDown;
using Engine::Vector3;

namespace {

/// An ability that writes down the hooks it hears and whether it may act.
class ProbeAbility final : public CharacterAbility {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void OnCharacterDeath() override {
        journal->push_back("death:" + std::string(AbilityAuthorized() ? "acts" : "stopped"));
    }
    void OnCharacterRespawn() override {
        journal->push_back("respawn:" + std::string(AbilityAuthorized() ? "acts" : "stopped"));
    }
};

TEST_F(ActionTest, DeathStopsTheCharacterAndOnlyAPlayerRaisesPlayerDeath) {
    for (CharacterType type : {CharacterType::Player, CharacterType::AI}) {
        SCOPED_TRACE(type == CharacterType::Player ? "player" : "AI");
        Engine::World local;
        local.Service<Engine::PhysicsWorld>();
        CharacterDef def;
        def.type = type;
        Character& hero = AddCharacter(local, def);
        std::vector<std::string> journal;
        auto& probe = hero.Owner().AddComponent<ProbeAbility>();
        probe.journal = &journal;
        const Engine::Connection heardOnDeath = hero.OnDeath += [&] {
            journal.push_back("character death");
        };
        const Engine::Connection heardPlayerDeath = local.Service<CharacterEvents>().PlayerDeath +=
            [&](Character& who) {
                journal.push_back("player death of " + who.Owner().name);
            };
        auto* movement = hero.FindAbility<CharacterMovement>();
        movement->SetMovement({1, 0});
        local.Tick(Step);
        const float x = hero.Owner().transform.Position().x;

        hero.CharacterHealth()->Kill();
        for (int i = 0; i < 5; ++i)
            local.Tick(Step);

        EXPECT_TRUE(hero.IsDead());
        EXPECT_EQ(hero.ConditionState().CurrentState(), CharacterConditions::Dead);
        EXPECT_EQ(hero.MovementState().CurrentState(), MovementStates::Idle);
        EXPECT_FLOAT_EQ(hero.Owner().transform.Position().x, x);
        EXPECT_FALSE(movement->AbilityAuthorized());
        EXPECT_TRUE(movement->Enabled()) << "death must not touch the enabled flags";
        std::vector<std::string> expected{"death:stopped", "character death"};
        if (type == CharacterType::Player)
            expected.push_back("player death of Hero");
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(ActionTest, ACharacterDiesWithItsHealthWhicheverWasAddedFirst) {
    for (bool healthFirst : {false, true}) {
        SCOPED_TRACE(healthFirst ? "health first" : "character first");
        // Added to an active object: each component is created as it comes.
        Engine::GameObject& object = world.CreateObject("Walker");
        Health* health = healthFirst ? &object.AddComponent<Health>() : nullptr;
        auto& character = object.AddComponent<Character>();
        if (!health)
            health = &object.AddComponent<Health>();
        health->removalOnDeath = DeathRemoval::Keep;
        health->Damage(50, nullptr, 0, 0);
        EXPECT_TRUE(character.IsDead());
    }
}

TEST_F(ActionTest, RespawnBringsTheCharacterBackAtATransformFacingTheDirection) {
    struct Case {
        const char* what;
        FacingDirection facing;
        Vector3 forward;
    };
    const Case cases[] = {
        {"north", FacingDirection::North, {0, 0, 1}},
        {"south", FacingDirection::South, {0, 0, -1}},
        {"east", FacingDirection::East, {1, 0, 0}},
        {"west", FacingDirection::West, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World local;
        local.Service<Engine::PhysicsWorld>();
        CharacterDef def;
        def.type = CharacterType::Player;
        def.removal = DeathRemoval::Deactivate;
        Character& hero = AddCharacter(local, def);
        Engine::GameObject& spawn = local.CreateObject("Spawn");
        spawn.transform.SetPosition({3, 0, -2});
        int respawns = 0;
        const Engine::Connection heardPlayerRespawn = local.Service<CharacterEvents>().PlayerRespawn +=
            [&](Character&) {
                ++respawns;
            };
        Health& health = *hero.CharacterHealth();
        health.Damage(4, nullptr, 0, 0);
        health.Kill();
        local.Tick(Step);
        ASSERT_FALSE(hero.Owner().ActiveSelf());

        hero.RespawnAt(spawn.transform, c.facing);

        EXPECT_TRUE(hero.Owner().ActiveSelf());
        EXPECT_FALSE(hero.IsDead());
        EXPECT_FALSE(health.IsDead());
        EXPECT_EQ(health.CurrentHealth(), 10);
        EXPECT_EQ(hero.Facing(), c.facing);
        const Vector3 at = hero.Owner().transform.Position();
        EXPECT_NEAR(at.x, 3, Tolerance);
        EXPECT_NEAR(at.z, -2, Tolerance);
        const Vector3 forward = hero.Owner().transform.Forward();
        EXPECT_NEAR(forward.x, c.forward.x, Tolerance);
        EXPECT_NEAR(forward.z, c.forward.z, Tolerance);
        EXPECT_EQ(respawns, 1);

        // It acts again: the movement carries it.
        auto* movement = hero.FindAbility<CharacterMovement>();
        movement->SetMovement({0, 1});
        for (int i = 0; i < 5; ++i)
            local.Tick(Step);
        EXPECT_NEAR(hero.Owner().transform.Position().z, 1, Tolerance);
    }
}

TEST_F(ActionTest, RespawnAtItsOwnTransformStaysInPlace) {
    Character& hero = AddCharacter(world, {"Hero", {5, 0, 7}});
    std::vector<std::string> journal;
    hero.Owner().AddComponent<ProbeAbility>().journal = &journal;
    hero.CharacterHealth()->Kill();
    hero.RespawnAt(hero.Owner().transform, FacingDirection::South);
    const Vector3 at = hero.Owner().transform.Position();
    EXPECT_NEAR(at.x, 5, Tolerance);
    EXPECT_NEAR(at.z, 7, Tolerance);
    EXPECT_EQ(journal, (std::vector<std::string>{"death:stopped", "respawn:acts"}));
}

TEST_F(ActionTest, AbilitiesAreThoseOfTheCharacterAndNotOfOneNestedBelowIt) {
    Character& rider = AddCharacter(world, {"Rider"});
    Engine::GameObject& saddle = world.CreateObject("Saddle", &rider.Owner());
    auto& saddleProbe = saddle.AddComponent<ProbeAbility>();
    Character& mount = AddCharacter(world, {"Mount"}, &saddle);

    const auto riderAbilities = rider.Abilities();
    ASSERT_EQ(riderAbilities.size(), 2u);
    EXPECT_EQ(riderAbilities[0], rider.FindAbility<CharacterMovement>());
    EXPECT_EQ(riderAbilities[1], &saddleProbe);
    EXPECT_EQ(rider.FindAbility<CharacterMovement>()->OwnerCharacter(), &rider);
    ASSERT_EQ(mount.Abilities().size(), 1u);
    EXPECT_EQ(mount.FindAbility<CharacterMovement>()->OwnerCharacter(), &mount);
    EXPECT_EQ(mount.FindAbility<ProbeAbility>(), nullptr);
}

TEST_F(ActionTest, ACopiedCharacterTemplateKeepsItsAuthoredSettings) {
    Engine::GameObject& templ = world.Templates().Create("Enemy");
    templ.AddComponent<Engine::SphereCollider>();
    auto& character = templ.AddComponent<Character>();
    character.characterType = CharacterType::Player;
    character.playerID = "Player2";
    auto& movement = templ.AddComponent<CharacterMovement>();
    movement.walkSpeed = 2;
    movement.facing = MovementFacing::Keep;
    auto& health = templ.AddComponent<Health>();
    health.initialHealth = 7;
    health.maximumHealth = 9;

    Engine::GameObject& copy = world.Instantiate(templ);
    auto* copied = copy.GetComponent<Character>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->characterType, CharacterType::Player);
    EXPECT_EQ(copied->playerID, "Player2");
    EXPECT_FLOAT_EQ(copy.GetComponent<CharacterMovement>()->walkSpeed, 2);
    EXPECT_EQ(copy.GetComponent<CharacterMovement>()->facing, MovementFacing::Keep);
    EXPECT_EQ(copy.GetComponent<Health>()->CurrentHealth(), 7);
    EXPECT_EQ(copy.GetComponent<Health>()->MaximumHealth(), 9);
    EXPECT_NE(copy.GetComponent<Engine::CharacterMover>(), nullptr) << "the movement brings its mover";
}

TEST(StateMachineTest, KeepsThePreviousStateAndIgnoresChangesToTheSameState) {
    StateMachine<MovementStates> machine(MovementStates::Idle);
    int changes = 0;
    const Engine::Connection heardOnStateChange = machine.OnStateChange += [&] {
        ++changes;
    };
    machine.ChangeState(MovementStates::Idle);
    EXPECT_EQ(changes, 0);
    machine.ChangeState(MovementStates::Walking);
    machine.ChangeState(MovementStates::Attacking);
    EXPECT_EQ(machine.PreviousState(), MovementStates::Walking);
    machine.RestorePreviousState();
    EXPECT_EQ(machine.CurrentState(), MovementStates::Walking);
    EXPECT_EQ(machine.PreviousState(), MovementStates::Attacking);
    EXPECT_EQ(changes, 3);
}

} // namespace
