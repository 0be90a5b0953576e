#include "AiFixture.hpp"
#include "action/ai/AIDecisionTimeInState.hpp"
#include "engine/core/Log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace AiTests;
using ::testing::ElementsAre;
using TopDown::AIBrain;
using TopDown::AIState;
using TopDown::AITransition;

namespace {

/// Two states: "Patrol" (action `walk`, leaves for "Chase" when `spotted` holds) and "Chase" (action
/// `run`, back to "Patrol" when `lost` holds).
class BrainTest : public AiTest {
protected:
    void SetUp() override {
        object = &world.CreateObject("Enemy");
        object->SetActive(false);
        brain = &object->AddComponent<AIBrain>();
        walk = &Add<ProbeAction>(*object, "walk");
        run = &Add<ProbeAction>(*object, "run");
        spotted = &Add<ProbeDecision>(*object, "spotted");
        lost = &Add<ProbeDecision>(*object, "lost");
        brain->states = {AIState{"Patrol", {walk}, {AITransition{spotted, "Chase", ""}}},
                         AIState{"Chase", {run}, {AITransition{lost, "Patrol", ""}}}};
    }
    void Start() {
        object->SetActive(true);
        world.Tick(Step);
    }
    Engine::GameObject* object = nullptr;
    AIBrain* brain = nullptr;
    ProbeAction* walk = nullptr;
    ProbeAction* run = nullptr;
    ProbeDecision* spotted = nullptr;
    ProbeDecision* lost = nullptr;
};

TEST_F(BrainTest, TheFirstFrameInitialisesEverythingEntersTheFirstStateThenPerformsAndDecides) {
    Start();
    EXPECT_THAT(Journal(),
                ElementsAre("walk.init@1", "spotted.init@1", "run.init@1", "lost.init@1", "walk.enter@1",
                            "spotted.enter@1", "walk.perform@1", "spotted.decide@1"));
    EXPECT_EQ(brain->CurrentStateName(), "Patrol");
    EXPECT_TRUE(walk->actionInProgress);
    EXPECT_FALSE(run->actionInProgress);
    EXPECT_EQ(walk->Brain(), brain);
}

TEST_F(BrainTest, AHoldingDecisionLeavesTheStateAndTheNewStateActsFromTheNextFrame) {
    Start();
    Frames(2);
    Journal().clear();
    spotted->answer = true;
    world.Tick(Step);
    EXPECT_THAT(Journal(), ElementsAre("walk.perform@4", "spotted.decide@4", "walk.exit@4", "spotted.exit@4",
                                       "run.enter@4", "lost.enter@4"));
    EXPECT_EQ(brain->CurrentStateName(), "Chase");
    EXPECT_FALSE(walk->actionInProgress);
    EXPECT_FALSE(spotted->decisionInProgress);
    EXPECT_TRUE(run->actionInProgress);
    EXPECT_TRUE(lost->decisionInProgress);
    EXPECT_FLOAT_EQ(brain->TimeInThisState(), 0);
    Journal().clear();
    world.Tick(Step);
    EXPECT_THAT(Journal(), ElementsAre("run.perform@5", "lost.decide@5"));
    EXPECT_NEAR(brain->TimeInThisState(), 0.1f, 1e-5f);
}

struct IntervalCase {
    const char* what;
    float actionsFrequency;
    float decisionFrequency;
    std::vector<int> performFrames;
    std::vector<int> decideFrames;
};

class BrainIntervalTest : public BrainTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(BrainIntervalTest, ActionsAndDecisionsRunAtTheirIntervals) {
    const IntervalCase& c = GetParam();
    brain->actionsFrequency = c.actionsFrequency;
    brain->decisionFrequency = c.decisionFrequency;
    Start();
    Frames(9);
    std::vector<int> performs, decides;
    for (const std::string& line : Journal()) {
        const int frame = std::stoi(line.substr(line.find('@') + 1));
        if (line.starts_with("walk.perform"))
            performs.push_back(frame);
        if (line.starts_with("spotted.decide"))
            decides.push_back(frame);
    }
    EXPECT_EQ(performs, c.performFrames);
    EXPECT_EQ(decides, c.decideFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrainIntervalTest,
    ::testing::Values(
        IntervalCase{"every_frame", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        IntervalCase{"every_few_frames", 0.3f, 0.5f, {1, 4, 7, 10}, {1, 6}},
        IntervalCase{"interval_of_one_step", 0.1f, 1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(BrainTest, AnInactiveBrainOrAPausedGameHoldsTheBrain) {
    Start();
    struct HoldCase {
        const char* what;
        std::function<void()> hold;
        std::function<void()> release;
    };
    const HoldCase cases[] = {
        {"brain-active flag", [&] { brain->brainActive = false; },
         [&] {
             brain->brainActive = true;
         }},
        {"zero time scale", [&] { world.SetTimeScale(0); },
         [&] {
             world.SetTimeScale(1);
         }},
        {"disabled brain", [&] { brain->SetEnabled(false); },
         [&] {
             brain->SetEnabled(true);
         }},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold();
        spotted->answer = true;
        Journal().clear();
        Frames(5);
        EXPECT_THAT(Journal(), ::testing::IsEmpty());
        EXPECT_EQ(brain->CurrentStateName(), "Patrol");
        c.release();
        world.Tick(Step);
        EXPECT_EQ(brain->CurrentStateName(), "Chase");
        brain->TransitionToState("Patrol");
        spotted->answer = false;
    }
}

TEST_F(BrainTest, AnActionThatMovesTheBrainOnStopsTheRestOfItsState) {
    auto& after = Add<ProbeAction>(*object, "after");
    brain->states[0].actions.emplace_back(after);
    walk->onPerform = [&](ProbeAction&) {
        brain->TransitionToState("Chase");
    };
    Start();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "after.perform@1"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "spotted.decide@1"), 0)
        << "the old state's transitions are not checked after it was left";
    EXPECT_EQ(brain->CurrentStateName(), "Chase");
}

TEST_F(BrainTest, ATransitionToAnUnknownStateWarnsOnceAndStays) {
    brain->states[0].transitions = {AITransition{spotted, "Chaze", ""}};
    spotted->answer = true;
    Engine::CaptureLog log;
    Start();
    Frames(5);
    EXPECT_THAT(
        log.Messages(Engine::LogLevel::Warning),
        ElementsAre("AIBrain on 'Enemy': state 'Patrol' has a transition to the unknown state 'Chaze'"));
    EXPECT_EQ(brain->CurrentStateName(), "Patrol");
    brain->TransitionToState("Nowhere");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 2u);
    EXPECT_EQ(brain->CurrentStateName(), "Patrol");
}

TEST_F(BrainTest, ResetBrainGoesBackToTheFirstState) {
    spotted->answer = true;
    Start();
    ASSERT_EQ(brain->CurrentStateName(), "Chase");
    Journal().clear();
    brain->ResetBrain();
    EXPECT_THAT(Journal(), ElementsAre("run.exit@1", "lost.exit@1", "walk.enter@1", "spotted.enter@1"));
    EXPECT_EQ(brain->CurrentStateName(), "Patrol");
}

TEST_F(BrainTest, AFalseStateIsTakenWhenTheDecisionFails) {
    brain->states[0].transitions = {AITransition{spotted, "", "Chase"}};
    Start();
    EXPECT_EQ(brain->CurrentStateName(), "Chase");
}

struct TimeCase {
    const char* what;
    float after;
    float step;
    int leavesAtFrame; // counted from the frame the state was entered
};

class TimeInStateTest : public BrainTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeInStateTest, TheStateIsLeftOnceItsTimeIsUp) {
    auto& timer = Add<TopDown::AIDecisionTimeInState>(*object, "timer");
    timer.afterTimeMin = timer.afterTimeMax = GetParam().after;
    brain->states[0].transitions = {AITransition{&timer, "Chase", ""}};
    object->SetActive(true);
    int frame = 0;
    while (brain->CurrentStateName() != "Chase" && frame < 200) {
        world.Tick(GetParam().step);
        ++frame;
    }
    // Entered in frame 1; the time counts from there.
    EXPECT_EQ(frame - 1, GetParam().leavesAtFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeInStateTest,
                         ::testing::Values(TimeCase{"half_a_second", 0.5f, 0.1f, 5},
                                           TimeCase{"float_steps_a_hair_short", 0.3f, 0.03f, 10},
                                           TimeCase{"no_time", 0, 0.1f, 0},
                                           TimeCase{"between_two_steps", 1.05f, 0.1f, 11}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(BrainTest, ARandomTimeIsDrawnBetweenItsBoundsAtEachEntry) {
    auto& timer = Add<TopDown::AIDecisionTimeInState>(*object, "timer");
    timer.afterTimeMin = 1;
    timer.afterTimeMax = 3;
    brain->states[0].transitions = {AITransition{&timer, "Chase", ""}};
    brain->states[1].transitions = {AITransition{lost, "Patrol", ""}};
    lost->answer = true;
    Start();
    std::vector<float> drawn;
    for (int entry = 0; entry < 20; ++entry) {
        drawn.push_back(timer.ChosenTime());
        brain->TransitionToState("Chase");
        brain->TransitionToState("Patrol");
    }
    for (float t : drawn) {
        EXPECT_GE(t, 1);
        EXPECT_LE(t, 3);
    }
    EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()) - *std::min_element(drawn.begin(), drawn.end()),
              0.5f);
}

TEST_F(BrainTest, AnAuthoredBrainIsCopiedWithItsOwnActionsAndDecisions) {
    auto& source = world.Templates().Create("Grunt");
    auto& templateBrain = source.AddComponent<AIBrain>();
    auto& idle = Add<ProbeAction>(source, "idle");
    auto& alert = Add<ProbeDecision>(source, "alert");
    alert.answer = true;
    templateBrain.states = {AIState{"Idle", {&idle}, {AITransition{&alert, "Alert", ""}}},
                            AIState{"Alert", {}, {}}};
    auto& copy = world.Instantiate(source);
    world.Tick(Step);
    auto* copiedBrain = copy.GetComponent<AIBrain>();
    ASSERT_EQ(copiedBrain->states.size(), 2u);
    EXPECT_EQ(copiedBrain->states[0].actions[0].Get(), copy.GetComponent<ProbeAction>());
    EXPECT_EQ(copiedBrain->states[0].transitions[0].decision.Get(), copy.GetComponent<ProbeDecision>());
    EXPECT_EQ(copiedBrain->CurrentStateName(), "Alert");
    EXPECT_EQ(templateBrain.CurrentStateName(), "") << "the template never runs";
}

} // namespace
