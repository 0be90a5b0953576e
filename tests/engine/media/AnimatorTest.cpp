#include "engine/media/Animator.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/media/MediaTypes.hpp"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr float Step = 0.125f; // exact in binary, so frame counts are exact

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMediaTypes();
        GameObject& hero = world.CreateObject("Hero");
        hero.SetActive(false);
        animator = &hero.AddComponent<Animator>();
        animator->states = {{"idle", 2},     {"gangnam", 1}, {"merge", 4},
                            {"start", 0.5f}, {"attack", 1},  {"noLength", 0}};
        animator->transitions = {{"idle", "Attack", "attack", 0.5f}, {"", "Reset", "idle", 0}};
        animator->defaultState = "idle";
        hero.SetActive(true);
    }
    /// Frames until the blend is over.
    int FramesInTransition() {
        int frames = 0;
        while (animator->IsInTransition() && frames < 1000) {
            world.Tick(Step);
            ++frames;
        }
        return frames;
    }
    World world;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInItsDefaultStateWithoutHistory) {
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->StateHistory().empty());
    world.Tick(Step);
    world.Tick(Step);
    EXPECT_FLOAT_EQ(animator->StateTime(), 2 * Step);
}

struct CrossFadeCase {
    const char* from;
    const char* to;
    float normalised;
    float seconds; // normalised × the length of the state left
    int frames;    // frames of 0.125 s until the blend is over
};

const CrossFadeCase crossFadeCases[] = {
    {"idle", "gangnam", 0.25f, 0.5f, 4}, {"gangnam", "idle", 0.25f, 0.25f, 2},
    {"merge", "start", 0.01f, 0.04f, 1}, {"idle", "merge", 0, 0, 0},
    {"idle", "merge", -3, 0, 0},         {"noLength", "idle", 0.5f, 0, 0},
};

TEST_F(AnimatorTest, ACrossFadeIsRecordedWithItsNormalisedDurationAndBlendsForThatShareOfTheStateLeft) {
    for (const CrossFadeCase& c : crossFadeCases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " at " + std::to_string(c.normalised));
        animator->Play(c.from);
        const double before = world.Time().time;
        animator->CrossFade(c.to, c.normalised);
        EXPECT_EQ(animator->CurrentState(), c.to) << "the animator counts as in the new state at once";
        const StateChange& change = animator->StateHistory().back();
        EXPECT_EQ(change.state, c.to);
        EXPECT_EQ(change.from, c.from);
        EXPECT_EQ(change.cause, StateChangeCause::CrossFade);
        EXPECT_FLOAT_EQ(change.normalisedDuration, std::max(c.normalised, 0.0f));
        EXPECT_FLOAT_EQ(change.seconds, c.seconds);
        EXPECT_EQ(change.time, before);
        EXPECT_EQ(FramesInTransition(), c.frames);
    }
}

TEST_F(AnimatorTest, PlayChangesAtOnceAndUnknownStatesAreRefusedWithAWarning) {
    animator->CrossFade("gangnam", 1);
    animator->Play("merge");
    EXPECT_EQ(animator->CurrentState(), "merge");
    EXPECT_FALSE(animator->IsInTransition()) << "Play ends a blend";
    EXPECT_EQ(animator->StateHistory().back().cause, StateChangeCause::Play);
    EXPECT_EQ(animator->StateHistory().back().from, "gangnam");

    CaptureLog log;
    const std::size_t entries = animator->StateHistory().size();
    animator->CrossFade("dance", 0.1f);
    animator->Play("dance");
    EXPECT_EQ(animator->CurrentState(), "merge");
    EXPECT_EQ(animator->StateHistory().size(), entries);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Animator on 'Hero': no state named 'dance'",
                                        "Animator on 'Hero': no state named 'dance'"}));
}

TEST_F(AnimatorTest, WithoutAuthoredStatesAnyNameIsAStateOfUnknownLength) {
    auto& door = world.CreateObject("Door").AddComponent<Animator>();
    EXPECT_EQ(door.CurrentState(), "");
    door.Play("open");
    door.CrossFade("close", 0.5f);
    EXPECT_EQ(door.CurrentState(), "close");
    EXPECT_EQ(door.StateHistory().size(), 2u);
    EXPECT_EQ(door.StateHistory().back().seconds, 0);
    EXPECT_FALSE(door.IsInTransition());
    EXPECT_FALSE(door.StateLength("open").has_value());
}

TEST_F(AnimatorTest, ATriggerTakesAMatchingTransitionAtOnceOrWaitsForAStateThatHasOne) {
    animator->Play("gangnam");
    animator->SetTrigger("Attack"); // no transition from gangnam on it
    EXPECT_EQ(animator->CurrentState(), "gangnam");
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));

    animator->CrossFade("idle", 0); // idle has one: the waiting trigger is used now
    EXPECT_EQ(animator->CurrentState(), "attack");
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    const StateChange& taken = animator->StateHistory().back();
    EXPECT_EQ(taken.cause, StateChangeCause::Transition);
    EXPECT_EQ(taken.trigger, "Attack");
    EXPECT_EQ(taken.from, "idle");
    EXPECT_FLOAT_EQ(taken.seconds, 1.0f) << "0.5 of idle's 2 s";

    animator->SetTrigger("Reset"); // from any state
    EXPECT_EQ(animator->CurrentState(), "idle");
    animator->SetTrigger("Attack");
    EXPECT_EQ(animator->CurrentState(), "attack");
    animator->SetTrigger("Attack"); // none from attack: stays set, once
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    animator->ResetTrigger("Attack");
    animator->Play("idle");
    EXPECT_EQ(animator->CurrentState(), "idle") << "a reset trigger is not used";

    EXPECT_EQ(animator->TriggerHistory(),
              (std::vector<std::string>{"Attack", "Reset", "Attack", "Attack", "Attack"}));
    std::vector<std::string> states;
    for (const auto& change : animator->StateHistory())
        states.push_back(change.state);
    EXPECT_EQ(states, (std::vector<std::string>{"gangnam", "idle", "attack", "idle", "attack", "idle"}));
}

TEST_F(AnimatorTest, AuthoredStatesAndTransitionsSurviveACopy) {
    auto& copy = world.Instantiate(*animator);
    EXPECT_EQ(copy.CurrentState(), "idle") << "the copy enters its default state when created";
    EXPECT_TRUE(copy.StateHistory().empty());
    copy.SetTrigger("Attack");
    EXPECT_EQ(copy.CurrentState(), "attack");
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(copy.StateLength("merge"), 4.0f);
}

} // namespace
