#include "ActionTestSupport.hpp"
#include "action/character/PilotService.hpp"

#include <memory>

using namespace ActionTests;
using namespace TopDown;
using Engine::Vector2;
using Engine::Vector3;

namespace {

struct MoveCase {
    const char* what;
    Vector2 input;
    Gait gait;
    int frames;
    Vector3 end;
    MovementStates state;
    bool blocked;
};

class CharacterMovementTest : public ActionTest, public ::testing::WithParamInterface<MoveCase> {};

// Walk 6 and run 10 units a second; a wall spans z from 4.5 to 5.5. The body's radius is 0.5, so it stops
// at z = 4.
TEST_P(CharacterMovementTest, MovesAtItsSpeedUntilAWallStopsIt) {
    const MoveCase& c = GetParam();
    AddWall(world, "Wall", {0, 0, 5}, {20, 1, 1});
    Character& hero = AddCharacter(world, {});
    auto* movement = hero.FindAbility<CharacterMovement>();
    ASSERT_NE(movement, nullptr);
    movement->SetMovement(c.input);
    movement->SetGait(c.gait);
    Run(c.frames);
    const Vector3 at = hero.Owner().transform.Position();
    EXPECT_NEAR(at.x, c.end.x, Tolerance);
    EXPECT_NEAR(at.z, c.end.z, Tolerance);
    EXPECT_EQ(hero.MovementState().CurrentState(), c.state);
    EXPECT_EQ(movement->LastMoveBlocked(), c.blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CharacterMovementTest,
    ::testing::Values(
        MoveCase{"WalksAwayFromTheWall", {0, -1}, Gait::Walk, 5, {0, 0, -3}, MovementStates::Walking, false},
        MoveCase{"RunsFaster", {0, -1}, Gait::Run, 5, {0, 0, -5}, MovementStates::Running, false},
        MoveCase{"SidewaysAlongX", {1, 0}, Gait::Walk, 10, {6, 0, 0}, MovementStates::Walking, false},
        MoveCase{"LongInputIsCutToOne", {0, -3}, Gait::Walk, 5, {0, 0, -3}, MovementStates::Walking, false},
        MoveCase{"TinyInputIsIdle", {0.01f, 0}, Gait::Walk, 5, {0, 0, 0}, MovementStates::Idle, false},
        MoveCase{"StopsAtTheWall", {0, 1}, Gait::Walk, 20, {0, 0, 4}, MovementStates::Walking, true},
        MoveCase{
            "SlidesAlongTheWall", {0.6f, 0.8f}, Gait::Walk, 20, {7.2f, 0, 4}, MovementStates::Walking, true}),
    [](const auto& param) { return std::string(param.param.what); });

/// A pilot that always gives the same input and counts its reads.
class FixedPilot final : public MovementPilot {
public:
    explicit FixedPilot(Vector2 value) : input(value) {}
    PilotInput Read(const Character&) override {
        ++reads;
        return {input, Gait::Walk};
    }
    Vector2 input;
    int reads = 0;
};

TEST_F(ActionTest, InputComesFromTheOwnPilotThenThePlayerPilotThenDirectCalls) {
    struct Case {
        const char* what;
        CharacterType type;
        bool ownPilot;
        bool worldPilot;
        float expectedX; // own pilot moves +x, world pilot -x, direct input +z only
    };
    const Case cases[] = {
        {"player with both pilots", CharacterType::Player, true, true, 6},
        {"player with the world's pilot", CharacterType::Player, false, true, -6},
        {"AI ignores the world's pilot", CharacterType::AI, false, true, 0},
        {"AI with its own pilot", CharacterType::AI, true, true, 6},
        {"player without pilots", CharacterType::Player, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World local;
        local.Service<Engine::PhysicsWorld>();
        auto worldPilot = std::make_shared<FixedPilot>(Vector2{-1, 0});
        if (c.worldPilot)
            local.Service<PilotService>().SetPlayerPilot(worldPilot);
        CharacterDef def;
        def.type = c.type;
        Character& hero = AddCharacter(local, def);
        auto* movement = hero.FindAbility<CharacterMovement>();
        movement->SetMovement({0, 1});
        if (c.ownPilot)
            movement->SetPilot(std::make_shared<FixedPilot>(Vector2{1, 0}));
        for (int i = 0; i < 10; ++i)
            local.Tick(Step);
        const Vector3 at = hero.Owner().transform.Position();
        EXPECT_NEAR(at.x, c.expectedX, Tolerance);
        EXPECT_NEAR(at.z, c.expectedX == 0 ? 6 : 0, Tolerance);
    }
}

TEST_F(ActionTest, MovementStateChangesRaiseTheEventOncePerChange) {
    Character& hero = AddCharacter(world, {});
    auto* movement = hero.FindAbility<CharacterMovement>();
    int changes = 0;
    const Engine::Connection heardOnStateChange = hero.MovementState().OnStateChange += [&] {
        ++changes;
    };

    Run(3); // idle all along
    EXPECT_EQ(changes, 0);
    movement->SetMovement({1, 0});
    Run(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(hero.MovementState().CurrentState(), MovementStates::Walking);
    movement->SetGait(Gait::Run);
    Run(1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(hero.MovementState().PreviousState(), MovementStates::Walking);
    movement->StopMovement();
    Run(2);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(hero.MovementState().CurrentState(), MovementStates::Idle);
}

TEST_F(ActionTest, AStateSetByAnotherAbilityIsNotOverwrittenByMoving) {
    Character& hero = AddCharacter(world, {});
    auto* movement = hero.FindAbility<CharacterMovement>();
    movement->SetMovement({1, 0});
    hero.MovementState().ChangeState(MovementStates::Dashing);
    Run(3);
    EXPECT_EQ(hero.MovementState().CurrentState(), MovementStates::Dashing);
    EXPECT_GT(hero.Owner().transform.Position().x, 1.0f);
    hero.MovementState().ChangeState(MovementStates::Idle);
    Run(1);
    EXPECT_EQ(hero.MovementState().CurrentState(), MovementStates::Walking);
}

TEST_F(ActionTest, MovingTurnsTheCharacterUnlessToldToKeepItsFacing) {
    for (MovementFacing facing : {MovementFacing::TurnToMovement, MovementFacing::Keep}) {
        Engine::World local;
        local.Service<Engine::PhysicsWorld>();
        Character& hero = AddCharacter(local, {});
        auto* movement = hero.FindAbility<CharacterMovement>();
        movement->facing = facing;
        movement->SetMovement({1, 0});
        local.Tick(Step);
        const Vector3 forward = hero.Owner().transform.Forward();
        const Vector3 expected =
            facing == MovementFacing::TurnToMovement ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
        EXPECT_NEAR(forward.x, expected.x, Tolerance);
        EXPECT_NEAR(forward.z, expected.z, Tolerance);
    }
}

TEST_F(ActionTest, APausedFrameMovesNothingAndKeepsTheState) {
    Character& hero = AddCharacter(world, {});
    hero.FindAbility<CharacterMovement>()->SetMovement({1, 0});
    Run(2);
    const float x = hero.Owner().transform.Position().x;
    world.SetTimeScale(0);
    Run(5);
    EXPECT_FLOAT_EQ(hero.Owner().transform.Position().x, x);
    EXPECT_EQ(hero.MovementState().CurrentState(), MovementStates::Walking);
    world.SetTimeScale(1);
    Run(1);
    EXPECT_NEAR(hero.Owner().transform.Position().x, x + 0.6f, Tolerance);
}

TEST_F(ActionTest, AnUnpermittedMovementDoesNotMove) {
    Character& hero = AddCharacter(world, {});
    auto* movement = hero.FindAbility<CharacterMovement>();
    movement->SetMovement({1, 0});
    movement->abilityPermitted = false;
    Run(3);
    EXPECT_FLOAT_EQ(hero.Owner().transform.Position().x, 0);
    movement->abilityPermitted = true;
    Run(1);
    EXPECT_NEAR(hero.Owner().transform.Position().x, 0.6f, Tolerance);
}

} // namespace
