#include "engine/media/ParticleSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/media/MediaTypes.hpp"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterMediaTypes(); }
    ParticleSystem& Make(float duration, bool loop, GameObject* parent = nullptr,
                         const std::string& name = "Effect") {
        GameObject& object = world.CreateObject(name, parent);
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.duration = duration;
        system.loop = loop;
        system.playOnEnable = false;
        object.SetActive(true);
        return system;
    }
    /// Frames (of `step`) after which the system still plays, up to `limit`.
    int FramesPlaying(ParticleSystem& system, float step, int limit = 1000) {
        int frames = 0;
        while (frames < limit) {
            world.Tick(step);
            if (!system.IsPlaying())
                break;
            ++frames;
        }
        return frames;
    }
    World world;
};

struct DurationCase {
    float duration;
    float speed;
    bool loop;
    int frames; // frames of 0.125 s
};

const DurationCase durationCases[] = {
    {1, 1, false, 7},     // ends after 8 frames = 1 s
    {1, 2, false, 3},     // twice as fast: 0.5 s
    {1, 0.5f, false, 15}, // half as fast: 2 s
    {0.25f, 4, false, 0}, // a quarter second at four times: gone after the first frame
    {1, 0, false, 1000},  // held
    {1, -2, false, 1000}, // negative counts as 0: held
    {1, 1, true, 1000},   // looping
    {0, 1, false, 0},
};

TEST_F(ParticleSystemTest, AnEffectStopsByItselfAfterItsDurationScaledByThePlaybackSpeed) {
    for (const DurationCase& c : durationCases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration) + " speed " + std::to_string(c.speed) +
                     (c.loop ? " looping" : ""));
        ParticleSystem& system = Make(c.duration, c.loop);
        system.SetPlaybackSpeed(c.speed);
        EXPECT_FLOAT_EQ(system.PlaybackSpeed(), std::max(c.speed, 0.0f));
        system.Play();
        EXPECT_EQ(system.IsPlaying(), c.duration > 0);
        EXPECT_EQ(FramesPlaying(system, 0.125f), c.frames);
        world.DestroyNow(system.Owner());
    }
}

TEST_F(ParticleSystemTest, ChangingTheSpeedWhilePlayingKeepsWhatHasPlayed) {
    ParticleSystem& warning = Make(2, false);
    warning.Play();
    struct Frame {
        float speed; // set before the frame of 0.25 s
        float time;  // effect time after it
        bool playing;
    };
    const Frame frames[] = {
        {0, 0, true}, {1, 0.25f, true}, {2, 0.75f, true}, {4, 1.75f, true}, {4, 0, false}};
    for (const Frame& frame : frames) {
        warning.SetPlaybackSpeed(frame.speed);
        world.Tick(0.25f);
        EXPECT_FLOAT_EQ(warning.Time(), frame.time) << "speed " << frame.speed;
        EXPECT_EQ(warning.IsPlaying(), frame.playing) << "speed " << frame.speed;
    }
}

TEST_F(ParticleSystemTest, PlayLeavesARunningEffectAloneAndLoopsWrapTheirTime) {
    ParticleSystem& confetti = Make(1, true);
    confetti.Play();
    for (int i = 0; i < 5; ++i)
        world.Tick(0.25f);
    confetti.Play();
    EXPECT_EQ(confetti.PlayCount(), 1);
    EXPECT_FLOAT_EQ(confetti.Time(), 0.25f);
    confetti.Stop();
    EXPECT_FALSE(confetti.IsPlaying());
    confetti.Play();
    EXPECT_EQ(confetti.PlayCount(), 2);
    EXPECT_FLOAT_EQ(confetti.Time(), 0);
}

TEST_F(ParticleSystemTest, EffectsRunOnScaledTimeAndHoldWhileTheGameIsPaused) {
    ParticleSystem& system = Make(1, false);
    system.Play();
    world.SetTimeScale(0);
    EXPECT_EQ(FramesPlaying(system, 0.25f, 50), 50);
    world.SetTimeScale(2);
    EXPECT_EQ(FramesPlaying(system, 0.125f), 3);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildEffectsUnlessAskedForTheSystemAlone) {
    ParticleSystem& root = Make(1, false, nullptr, "Root");
    ParticleSystem& child = Make(1, false, &root.Owner(), "Child");
    ParticleSystem& grandchild = Make(1, false, &child.Owner(), "Grandchild");
    ParticleSystem& hidden = Make(1, false, &root.Owner(), "Hidden");
    hidden.Owner().SetActive(false);

    CaptureLog log;
    root.Play(ParticleScope::Self);
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    root.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    EXPECT_FALSE(hidden.IsPlaying());
    EXPECT_TRUE(log.Lines().empty()) << "inactive children are skipped quietly";

    child.Stop(ParticleScope::Self);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    root.Stop();
    EXPECT_FALSE(root.IsPlaying() || grandchild.IsPlaying());
}

TEST_F(ParticleSystemTest, ShowingAnEffectPlaysItAndHidingItStopsIt) {
    GameObject& effect = world.CreateObject("PrevDeath");
    effect.SetActive(false);
    auto& system = effect.AddComponent<ParticleSystem>();
    system.duration = 3;
    EXPECT_TRUE(system.playOnEnable) << "the default";
    effect.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    system.SetPlaybackSpeed(0);
    world.Tick(1);
    EXPECT_FLOAT_EQ(system.Time(), 0);
    effect.SetActive(false);
    EXPECT_FALSE(system.IsPlaying());

    CaptureLog log;
    system.Play();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(
        log.Messages(LogLevel::Warning),
        (std::vector<std::string>{"ParticleSystem on 'PrevDeath' is disabled or inactive and cannot play"}));
}

} // namespace
