#include "PhysicsTestSupport.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace Engine;
using namespace PhysicsTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TriggerReportTest : public ::testing::Test {
protected:
    TriggerProbe& Probe(GameObject& object, std::string label = "probe") {
        auto& probe = object.AddComponent<TriggerProbe>();
        probe.journal = &journal;
        probe.label = std::move(label);
        return probe;
    }
    /// Ticks one frame and returns the reports it produced.
    std::vector<std::string> Frame(float step = FrameStep) {
        journal.clear();
        world.Tick(step);
        return journal;
    }
    /// A trigger box "Gate" and a solid sphere "Ball" overlapping it, both probed, after one frame.
    void Overlapping() {
        gate = &AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger);
        ball = &AddSphere(world, "Ball", {0, 0, 0}, 0.5f);
        Probe(gate->Owner());
        Probe(ball->Owner());
        ASSERT_THAT(Frame(), ElementsAre("Gate/probe:Enter:Ball@1", "Ball/probe:Enter:Gate@1",
                                         "Gate/probe:Stay:Ball@1", "Ball/probe:Stay:Gate@1"));
    }

    // Before the world: tearing the world down still reports exits.
    std::vector<std::string> journal;
    World world;
    BoxCollider* gate = nullptr;
    SphereCollider* ball = nullptr;
};

struct CrossingCase {
    float yaw;       // of the trigger box
    int firstInside; // first frame at which the ball overlaps
    int exitFrame;   // first frame at which it is out again
};

class TriggerCrossingTest : public TriggerReportTest, public ::testing::WithParamInterface<CrossingCase> {};

// A ball of radius 0.5 moves 0.5 along x per frame, from x = -3 at frame 0, across a 2 x 2 trigger box
// at the origin. Square on, it overlaps while |x| < 1.5 (touching at 1.5 is not inside); turned by 45
// degrees, the box reaches sqrt(2) along x, so the ball overlaps while |x| < 1.914.
INSTANTIATE_TEST_SUITE_P(Turns, TriggerCrossingTest,
                         ::testing::Values(CrossingCase{0, 4, 9}, CrossingCase{45, 3, 10}));

TEST_P(TriggerCrossingTest, EnterStayAndExitComeOnTheFramesTheBallCrossesTheBox) {
    const auto& c = GetParam();
    auto& box = AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, c.yaw, Role::Trigger);
    auto& sphere = AddSphere(world, "Ball", {-3, 0, 0}, 0.5f);
    Probe(box.Owner());
    Probe(sphere.Owner());
    for (int frame = 1; frame <= 13; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        sphere.Owner().transform.SetPosition({-3 + 0.5f * float(frame), 0, 0});
        std::vector<std::string> expected;
        auto both = [&](const char* phase) {
            expected.push_back(fmt::format("Gate/probe:{}:Ball@{}", phase, frame));
            expected.push_back(fmt::format("Ball/probe:{}:Gate@{}", phase, frame));
        };
        if (frame == c.firstInside)
            both("Enter");
        if (frame >= c.firstInside && frame < c.exitFrame)
            both("Stay");
        if (frame == c.exitFrame)
            both("Exit");
        EXPECT_EQ(Frame(), expected);
    }
}

TEST_F(TriggerReportTest, PairsReportInTheOrderTheirTriggersWereEnabledNotTheSlotsTheyTook) {
    // The later gate takes the slot the spare left, ahead of the earlier gate's; the gates do not meet.
    GameObject& spare = AddSphere(world, "Spare", {50, 0, 0}, 0.5f).Owner();
    AddSphere(world, "Ball", {0, 0, 0}, 0.5f);
    Probe(AddBox(world, "Earlier", {-1.2f, 0, 0}, {2, 1, 2}, 0, Role::Trigger).Owner());
    spare.SetActive(false);
    Probe(AddBox(world, "Later", {1.2f, 0, 0}, {2, 1, 2}, 0, Role::Trigger).Owner());
    EXPECT_THAT(Frame(), ElementsAre("Earlier/probe:Enter:Ball@1", "Later/probe:Enter:Ball@1",
                                     "Earlier/probe:Stay:Ball@1", "Later/probe:Stay:Ball@1"));
}

TEST_F(TriggerReportTest, EveryComponentOfBothObjectsHearsInComponentOrderTriggerSideFirst) {
    auto& box = AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger);
    auto& sphere = AddSphere(world, "Ball", {5, 0, 0}, 0.5f);
    Probe(box.Owner(), "a");
    Probe(box.Owner(), "b");
    Probe(sphere.Owner(), "c");
    EXPECT_THAT(Frame(), IsEmpty());
    sphere.Owner().transform.SetPosition({0, 0, 0});
    EXPECT_THAT(Frame(), ElementsAre("Gate/a:Enter:Ball@2", "Gate/b:Enter:Ball@2", "Ball/c:Enter:Gate@2",
                                     "Gate/a:Stay:Ball@2", "Gate/b:Stay:Ball@2", "Ball/c:Stay:Gate@2"));
}

TEST_F(TriggerReportTest, TwoTriggersPairOnceAndTwoSolidsNotAtAll) {
    AddSphere(world, "T1", {0, 0, 0}, 1, Role::Trigger);
    AddSphere(world, "T2", {1, 0, 0}, 1, Role::Trigger);
    AddSphere(world, "S1", {20, 0, 0}, 1);
    AddSphere(world, "S2", {21, 0, 0}, 1);
    for (const char* name : {"T1", "T2", "S1", "S2"})
        Probe(*world.ActiveScene().FindRoot(name));
    EXPECT_THAT(Frame(), ElementsAre("T1/probe:Enter:T2@1", "T2/probe:Enter:T1@1", "T1/probe:Stay:T2@1",
                                     "T2/probe:Stay:T1@1"));
}

TEST_F(TriggerReportTest, CollidersOfOneObjectOrOfAParentAndItsChildrenNeverPair) {
    // Everything sits at the origin and overlaps everything else.
    GameObject& body = world.CreateObject("Body");
    body.AddComponent<SphereCollider>().radius = 1;
    body.AddComponent<BoxCollider>().isTrigger = true; // same object
    GameObject& hand = world.CreateObject("Hand", &body);
    hand.AddComponent<SphereCollider>().isTrigger = true; // child
    GameObject& blade = world.CreateObject("Blade", &hand);
    blade.AddComponent<SphereCollider>().isTrigger = true; // grandchild
    GameObject& stranger = world.CreateObject("Stranger");
    stranger.AddComponent<SphereCollider>();
    for (GameObject* o : {&body, &hand, &blade})
        Probe(*o);
    std::vector<std::string> reports = Frame();
    std::sort(reports.begin(), reports.end());
    // Only the stranger pairs with the triggers; the body's own trigger, the hand and the blade ignore
    // each other and the body's sphere.
    EXPECT_THAT(reports, ElementsAre("Blade/probe:Enter:Stranger@1", "Blade/probe:Stay:Stranger@1",
                                     "Body/probe:Enter:Stranger@1", "Body/probe:Stay:Stranger@1",
                                     "Hand/probe:Enter:Stranger@1", "Hand/probe:Stay:Stranger@1"));
}

TEST_F(TriggerReportTest, LayersSetToIgnoreEachOtherDoNotPair) {
    auto& physics = world.Service<PhysicsWorld>();
    AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger, 3);
    AddSphere(world, "Ball", {0, 0, 0}, 0.5f, Role::Solid, 5);
    Probe(*world.ActiveScene().FindRoot("Gate"));
    physics.SetLayerCollision(5, 3, LayerCollision::Ignore);
    EXPECT_FALSE(physics.LayersCollide(3, 5));
    EXPECT_TRUE(physics.LayersCollide(3, 4));
    EXPECT_THAT(Frame(), IsEmpty());
    physics.SetLayerCollision(3, 5, LayerCollision::Collide);
    EXPECT_THAT(Frame(), ElementsAre("Gate/probe:Enter:Ball@2", "Gate/probe:Stay:Ball@2"));
    physics.SetLayerCollision(3, 5, LayerCollision::Ignore);
    EXPECT_THAT(Frame(), ElementsAre("Gate/probe:Exit:Ball@3")) << "ignoring ends a current pair";
}

TEST_F(TriggerReportTest, PausedTimeReportsNothingAndResumingDoesNotEnterAgain) {
    Overlapping();
    world.SetTimeScale(0);
    EXPECT_THAT(Frame(), IsEmpty());
    ball->Owner().transform.SetPosition({10, 0, 0});
    EXPECT_THAT(Frame(), IsEmpty());
    ball->Owner().transform.SetPosition({0, 0, 0});
    world.SetTimeScale(1);
    EXPECT_THAT(Frame(), ElementsAre("Gate/probe:Stay:Ball@4", "Ball/probe:Stay:Gate@4"));
}

TEST_F(TriggerReportTest, DisabledComponentsHearNothing) {
    Overlapping();
    auto& silent = Probe(ball->Owner(), "silent");
    silent.SetEnabled(false);
    EXPECT_THAT(Frame(), ElementsAre("Gate/probe:Stay:Ball@2", "Ball/probe:Stay:Gate@2"));
}

TEST_F(TriggerReportTest, AComponentAddedLaterHearsTheStayAndThenTheExit) {
    Overlapping();
    Probe(ball->Owner(), "late");
    EXPECT_THAT(Frame(),
                ElementsAre("Gate/probe:Stay:Ball@2", "Ball/probe:Stay:Gate@2", "Ball/late:Stay:Gate@2"));
    ball->Owner().transform.SetPosition({10, 0, 0});
    EXPECT_THAT(Frame(),
                ElementsAre("Gate/probe:Exit:Ball@3", "Ball/probe:Exit:Gate@3", "Ball/late:Exit:Gate@3"));
}

enum class Removal { DestroyNow, DestroyAtFrameEnd, Deactivate, DisableCollider, DestroyCollider };

struct RemovalCase {
    const char* what;
    Removal how;
    bool removeTrigger;                 // the gate's side goes, else the ball's
    std::vector<std::string> atRemoval; // reports while removing (outside a frame)
    std::vector<std::string> nextFrame; // reports of the frame after
};

class TriggerRemovalTest : public TriggerReportTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemovalTest, AColliderLeavingWhileInsideEndsThePairOnce) {
    const auto& c = GetParam();
    Overlapping();
    Collider& going = c.removeTrigger ? static_cast<Collider&>(*gate) : *ball;
    journal.clear();
    switch (c.how) {
    case Removal::DestroyNow:
        world.DestroyNow(going.Owner());
        break;
    case Removal::DestroyAtFrameEnd:
        world.Destroy(going.Owner());
        break;
    case Removal::Deactivate:
        going.Owner().SetActive(false);
        break;
    case Removal::DisableCollider:
        going.SetEnabled(false);
        break;
    case Removal::DestroyCollider:
        world.DestroyNow(going);
        break;
    }
    EXPECT_EQ(journal, c.atRemoval);
    EXPECT_EQ(Frame(), c.nextFrame);
    EXPECT_THAT(Frame(), IsEmpty()) << "nothing more after the exit";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerRemovalTest,
    ::testing::Values(
        RemovalCase{"BallDestroyedNow", Removal::DestroyNow, false, {"Gate/probe:Exit:Ball@1"}, {}},
        RemovalCase{"GateDestroyedNow", Removal::DestroyNow, true, {"Ball/probe:Exit:Gate@1"}, {}},
        RemovalCase{"BallDestroyedAtFrameEnd",
                    Removal::DestroyAtFrameEnd,
                    false,
                    {},
                    {"Gate/probe:Stay:Ball@2", "Ball/probe:Stay:Gate@2", "Gate/probe:Exit:Ball@2"}},
        RemovalCase{"BallDeactivated", Removal::Deactivate, false, {"Gate/probe:Exit:Ball@1"}, {}},
        RemovalCase{"GateDeactivated", Removal::Deactivate, true, {"Ball/probe:Exit:Gate@1"}, {}},
        RemovalCase{"BallColliderDisabled",
                    Removal::DisableCollider,
                    false,
                    {"Gate/probe:Exit:Ball@1", "Ball/probe:Exit:Gate@1"},
                    {}},
        RemovalCase{"GateColliderDestroyed",
                    Removal::DestroyCollider,
                    true,
                    {"Gate/probe:Exit:Ball@1", "Ball/probe:Exit:Gate@1"},
                    {}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(TriggerReportTest, AColliderEnabledAgainEntersAgain) {
    Overlapping();
    ball->Owner().SetActive(false);
    ball->Owner().SetActive(true);
    EXPECT_THAT(Frame(), ElementsAre("Gate/probe:Enter:Ball@2", "Ball/probe:Enter:Gate@2",
                                     "Gate/probe:Stay:Ball@2", "Ball/probe:Stay:Gate@2"));
}

TEST_F(TriggerReportTest, AHandlerThatDestroysTheOtherObjectStopsTheReportsAboutIt) {
    auto& box = AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger);
    auto& sphere = AddSphere(world, "Ball", {0, 0, 0}, 0.5f);
    Probe(box.Owner(), "killer").action = [&](TriggerPhase phase, Collider& other) {
        if (phase == TriggerPhase::Enter)
            world.DestroyNow(other.Owner());
    };
    Probe(box.Owner(), "after");
    Probe(sphere.Owner());
    // The killer hears the exit of the pair it ended (inside its own handler); nobody else hears of the
    // ball, which is gone.
    EXPECT_THAT(Frame(), ElementsAre("Gate/killer:Enter:Ball@1", "Gate/killer:Exit:Ball@1"));
    EXPECT_EQ(world.ActiveScene().FindRoot("Ball"), nullptr);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(TriggerReportTest, AHandlerThatDestroysItsOwnObjectLeavesTheOtherSideAnExit) {
    auto& box = AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger);
    auto& sphere = AddSphere(world, "Ball", {0, 0, 0}, 0.5f);
    Probe(box.Owner());
    Probe(sphere.Owner()).action = [&](TriggerPhase phase, Collider&) {
        if (phase == TriggerPhase::Stay)
            world.DestroyNow(sphere.Owner());
    };
    EXPECT_THAT(Frame(),
                ElementsAre("Gate/probe:Enter:Ball@1", "Ball/probe:Enter:Gate@1", "Gate/probe:Stay:Ball@1",
                            "Ball/probe:Stay:Gate@1", "Gate/probe:Exit:Ball@1"));
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(TriggerReportTest, ADestroyRequestInAHandlerTakesEffectAtTheEndOfTheFrame) {
    auto& box = AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger);
    auto& sphere = AddSphere(world, "Ball", {0, 0, 0}, 0.5f);
    Probe(box.Owner()).action = [&](TriggerPhase phase, Collider& other) {
        if (phase == TriggerPhase::Enter)
            world.Destroy(other.Owner());
    };
    Probe(sphere.Owner());
    EXPECT_THAT(Frame(),
                ElementsAre("Gate/probe:Enter:Ball@1", "Ball/probe:Enter:Gate@1", "Gate/probe:Stay:Ball@1",
                            "Ball/probe:Stay:Gate@1", "Gate/probe:Exit:Ball@1"));
}

TEST_F(TriggerReportTest, AHandlerThatDeactivatesTheOtherMidStaySkipsTheRestOfThatStay) {
    AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger);
    auto& first = AddSphere(world, "First", {0, 0, 0}, 0.5f);
    AddSphere(world, "Second", {0.5f, 0, 0}, 0.5f);
    auto& gateProbe = Probe(*world.ActiveScene().FindRoot("Gate"));
    Probe(first.Owner());
    EXPECT_EQ(Frame().size(), 6u); // enter and stay of two pairs, gate side only for Second
    gateProbe.action = [&](TriggerPhase phase, Collider& other) {
        if (phase == TriggerPhase::Stay && other.Owner().name == "First")
            other.Owner().SetActive(false);
    };
    EXPECT_THAT(Frame(), ElementsAre("Gate/probe:Stay:First@2", "Gate/probe:Exit:First@2",
                                     "Gate/probe:Stay:Second@2"));
}

TEST_F(TriggerReportTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    CaptureLog log;
    auto& box = AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger);
    AddSphere(world, "Ball", {0, 0, 0}, 0.5f);
    Probe(box.Owner(), "thrower").action = [](TriggerPhase phase, Collider&) {
        if (phase == TriggerPhase::Enter)
            throw std::runtime_error("boom");
    };
    Probe(box.Owner(), "calm");
    EXPECT_THAT(Frame(), ElementsAre("Gate/thrower:Enter:Ball@1", "Gate/calm:Enter:Ball@1",
                                     "Gate/thrower:Stay:Ball@1", "Gate/calm:Stay:Ball@1"));
    auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("OnTriggerEnter of "));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("on 'Gate' in scene 'Untitled' failed: boom"));
}

TEST_F(TriggerReportTest, CollidersOnTemplatesAndInactiveObjectsTakeNoPart) {
    auto& box = AddBox(world, "Gate", {0, 0, 0}, {2, 1, 2}, 0, Role::Trigger);
    Probe(box.Owner());
    GameObject& sleeping = world.CreateObject("Sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<SphereCollider>();
    EXPECT_THAT(Frame(), IsEmpty());
    sleeping.SetActive(true);
    EXPECT_THAT(Frame(), ElementsAre("Gate/probe:Enter:Sleeping@2", "Gate/probe:Stay:Sleeping@2"));
}

TEST_F(TriggerReportTest, TheReportsMatchAPlainCheckOfEveryPairAmongManyColliders) {
    // Four layers: 1 ignores itself (as shots do), 2 and 3 ignore each other.
    auto& physics = world.Service<PhysicsWorld>();
    physics.SetLayerCollision(1, 1, LayerCollision::Ignore);
    physics.SetLayerCollision(2, 3, LayerCollision::Ignore);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-40, 40), size(0.2f, 3), yaw(0, 360);
    std::uniform_int_distribution<int> layer(0, 3);
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        Role role = i % 3 == 0 ? Role::Trigger : Role::Solid;
        std::string name = "C" + std::to_string(i);
        Vector3 at{pos(rng), 0, pos(rng)};
        Collider& c = i % 2 ? static_cast<Collider&>(AddSphere(world, name, at, size(rng), role, layer(rng)))
                            : AddBox(world, name, at, {size(rng), 1, size(rng)}, yaw(rng), role, layer(rng));
        all.push_back(&c);
        Probe(c.Owner());
    }
    // The pairs a plain check finds, by index, among the colliders still there.
    auto pairs = [&] {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                Collider* a = all[i];
                Collider* b = all[j];
                if (a && b && (a->isTrigger || b->isTrigger) &&
                    physics.LayersCollide(a->Layer(), b->Layer()) &&
                    Overlaps(a->WorldShape(), b->WorldShape()))
                    out.emplace_back(i, j);
            }
        return out;
    };
    auto both = [&](std::set<std::string>& into, const char* phase, std::size_t i, std::size_t j, int frame) {
        into.insert(
            fmt::format("{}/probe:{}:{}@{}", all[i]->Owner().name, phase, all[j]->Owner().name, frame));
        into.insert(
            fmt::format("{}/probe:{}:{}@{}", all[j]->Owner().name, phase, all[i]->Owner().name, frame));
    };
    const auto before = pairs();
    auto reports = Frame();
    std::set<std::string> seen(reports.begin(), reports.end());
    std::set<std::string> expected;
    for (const auto& [i, j] : before)
        for (const char* phase : {"Enter", "Stay"})
            both(expected, phase, i, j, 1);
    EXPECT_GT(before.size(), 60u) << "the scene should have a fair number of overlaps";
    EXPECT_EQ(reports.size(), seen.size()) << "no report twice";
    EXPECT_EQ(seen, expected);

    // Some leave the world: each of their pairs ends at once with one exit to the side that stays, and
    // every other pair goes on untouched.
    journal.clear();
    std::set<std::string> exits;
    for (std::size_t gone = 0; gone < all.size(); gone += 7) {
        for (const auto& [i, j] : before)
            if ((i == gone && all[j]) || (j == gone && all[i])) {
                const std::size_t stays = i == gone ? j : i;
                exits.insert(
                    fmt::format("{}/probe:Exit:{}@1", all[stays]->Owner().name, all[gone]->Owner().name));
            }
        world.DestroyNow(all[gone]->Owner());
        all[gone] = nullptr;
    }
    EXPECT_EQ(journal.size(), exits.size()) << "no exit twice";
    EXPECT_EQ(std::set<std::string>(journal.begin(), journal.end()), exits);
    reports = Frame();
    std::set<std::string> stays;
    for (const auto& [i, j] : pairs())
        both(stays, "Stay", i, j, 2);
    EXPECT_EQ(reports.size(), stays.size());
    EXPECT_EQ(std::set<std::string>(reports.begin(), reports.end()), stays);
}

} // namespace
