#include "engine/media/AudioSource.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/media/MediaTypes.hpp"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterMediaTypes(); }
    AudioSource& Make(float length, bool loop, const std::string& clip = "win") {
        GameObject& object = world.CreateObject("Music");
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.clip = clip;
        source.clipLength = length;
        source.loop = loop;
        source.playOnEnable = false;
        object.SetActive(true);
        return source;
    }
    /// Frames (of `step`) after which the source still plays, up to `limit`.
    int FramesPlaying(AudioSource& source, float step, int limit = 1000) {
        int frames = 0;
        while (frames < limit) {
            world.Tick(step);
            if (!source.IsPlaying())
                break;
            ++frames;
        }
        return frames;
    }
    World world;
};

struct LengthCase {
    float length;
    bool loop;
    float step;
    int frames;
};

const LengthCase lengthCases[] = {
    {1, false, 0.25f, 3},   {0.5f, false, 0.125f, 3}, {1, false, 0.3125f, 3},
    {2.5f, false, 0.5f, 4}, {1, true, 0.25f, 1000},   {0, true, 0.25f, 1000},
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthAtAFixedStepUnlessItLoops) {
    for (const LengthCase& c : lengthCases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + (c.loop ? " looping" : "") + " step " +
                     std::to_string(c.step));
        AudioSource& source = Make(c.length, c.loop);
        EXPECT_FALSE(source.IsPlaying());
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(FramesPlaying(source, c.step), c.frames);
        world.DestroyNow(source.Owner());
    }
}

TEST_F(AudioSourceTest, AZeroLengthClipEndsAsSoonAsItStartsAndAnEmptyClipNeverStarts) {
    AudioSource& blip = Make(0, false);
    blip.Play();
    EXPECT_FALSE(blip.IsPlaying());
    EXPECT_EQ(blip.PlayCount(), 1);
    AudioSource& silent = Make(3, false, "");
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_EQ(silent.PlayCount(), 0);
}

TEST_F(AudioSourceTest, PositionRunsWithTheClockWrapsWhenLoopingAndPlayRestarts) {
    AudioSource& looped = Make(1, true);
    AudioSource& once = Make(2, false);
    looped.Play();
    once.Play();
    for (int i = 0; i < 5; ++i)
        world.Tick(0.25f);
    EXPECT_FLOAT_EQ(looped.Time(), 0.25f);
    EXPECT_FLOAT_EQ(once.Time(), 1.25f);
    once.Play();
    EXPECT_FLOAT_EQ(once.Time(), 0);
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(once.Time(), 0.25f);
    EXPECT_EQ(once.PlayCount(), 2);
    once.Stop();
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_FLOAT_EQ(once.Time(), 0);
}

TEST_F(AudioSourceTest, MusicKeepsPlayingWhileTheGameIsPaused) {
    AudioSource& music = Make(1, false);
    music.Play();
    world.SetTimeScale(0);
    EXPECT_EQ(FramesPlaying(music, 0.25f), 3);
}

TEST_F(AudioSourceTest, ASourcePlaysWhenEnabledIfAskedAndStopsWhenSwitchedOff) {
    GameObject& screen = world.CreateObject("Screen");
    screen.SetActive(false);
    GameObject& holder = world.CreateObject("Holder", &screen);
    auto& music = holder.AddComponent<AudioSource>();
    music.clip = "battle";
    music.clipLength = 10;
    EXPECT_TRUE(music.playOnEnable) << "the default";
    EXPECT_FALSE(music.IsPlaying());
    screen.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    world.Tick(0.5f);
    screen.SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    screen.SetActive(true);
    EXPECT_FLOAT_EQ(music.Time(), 0) << "enabled again: played from the start";
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.PlayCount(), 2);
}

TEST_F(AudioSourceTest, PlayingASwitchedOffSourceWarnsAndDoesNothing) {
    AudioSource& disabled = Make(5, false, "merge");
    disabled.SetEnabled(false);
    AudioSource& inactive = Make(5, false, "merge");
    inactive.Owner().name = "Hidden";
    inactive.Owner().SetActive(false);
    CaptureLog log;
    disabled.Play();
    inactive.Play();
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_FALSE(inactive.IsPlaying());
    EXPECT_EQ(disabled.PlayCount() + inactive.PlayCount(), 0);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "AudioSource on 'Music' is disabled or inactive and cannot play 'merge'",
                  "AudioSource on 'Hidden' is disabled or inactive and cannot play 'merge'"}));
}

} // namespace
