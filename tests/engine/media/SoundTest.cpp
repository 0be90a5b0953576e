#include "../render/ContentFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/media/AudioMixer.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/media/SoundBank.hpp"
#include "engine/media/Synthesizer.hpp"
#include "engine/reflect/Contexts.hpp"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

using namespace Engine;
using namespace EngineTests;

namespace {

constexpr float Step = 1.0f / 60;
constexpr std::size_t PerFrame = AudioRate / 60;

float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

/// A world whose content holds three sounds: a tenth of a second of a steady tone, a short click and a
/// two-note melody.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMediaTypes();
        content.Write("sounds.json", R"({"sounds": {
            "beep": {"tones": [{"length": 0.1, "wave": "Square", "from": 600, "attack": 0, "release": 0,
                                "volume": 0.5}]},
            "tick": {"tones": [{"length": 0.02, "wave": "Noise", "from": 8000, "volume": 0.4}]},
            "tune": {"length": 1, "melodies": [{"beat": 0.25, "notes": "A4 - . A5", "wave": "Sine"}]}}})");
        world.SetContentRoot(content.root);
    }
    AudioSource& Source(const std::string& clip, float length, bool loop = false) {
        GameObject& object = world.CreateObject("Speaker");
        object.SetActive(false);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = clip;
        source.clipLength = length;
        source.loop = loop;
        source.playOnEnable = false;
        object.SetActive(true);
        return source;
    }
    /// One frame: the world's step, then the mixer's block of it.
    std::vector<float> Frame(AudioMixer& mixer) {
        world.Tick(Step);
        std::vector<float> block;
        mixer.Mix(Step, block);
        return block;
    }

    ContentFolder content;
    World world;
};

TEST_F(SoundTest, RecipesGiveTheSamplesTheyDescribe) {
    SoundBank& bank = world.Service<SoundBank>();
    const std::vector<float>* beep = bank.Samples("beep");
    ASSERT_NE(beep, nullptr);
    ASSERT_EQ(beep->size(), AudioRate / 10);
    // A 600 Hz square wave at half volume: 40 samples high, then 40 low.
    EXPECT_FLOAT_EQ((*beep)[10], 0.5f);
    EXPECT_FLOAT_EQ((*beep)[50], -0.5f);
    EXPECT_FLOAT_EQ((*beep)[90], 0.5f);

    const std::vector<float>* tune = bank.Samples("tune");
    ASSERT_NE(tune, nullptr);
    ASSERT_EQ(tune->size(), static_cast<std::size_t>(AudioRate)) << "the authored length";
    // A4 held for two beats, a rest, then A5: sound, silence, sound, then nothing after the last beat.
    EXPECT_GT(Peak(*tune, 0, AudioRate / 2 - 2000), 0.4f);
    EXPECT_EQ(Peak(*tune, AudioRate / 2 + 10, AudioRate * 3 / 4), 0.0f);
    EXPECT_GT(Peak(*tune, AudioRate * 3 / 4, AudioRate), 0.4f);
    // A5 is an octave above A4: twice as many upward zero crossings in the same time.
    auto crossings = [&](std::size_t from) {
        int n = 0;
        for (std::size_t i = from; i < from + 4800; ++i)
            n += (*tune)[i] < 0 && (*tune)[i + 1] >= 0;
        return n;
    };
    EXPECT_NEAR(crossings(1000), 44, 1);
    EXPECT_NEAR(crossings(AudioRate * 3 / 4 + 1000), 88, 1);

    EXPECT_EQ(*bank.Samples("tick"), Synthesize(*bank.Recipe("tick"))) << "noise is the same every time";
    EXPECT_EQ(bank.Samples("nothing"), nullptr);
}

TEST_F(SoundTest, AStopAskedForEndsTheMakingWithoutSamplesAndOneNeverAskedForChangesNothing) {
    const SoundRecipe& tune = *world.Service<SoundBank>().Recipe("tune");
    const std::atomic<bool> stopped = true, going = false;
    EXPECT_TRUE(Synthesize(tune, &stopped).empty()) << "a closing game keeps nothing half made";
    EXPECT_EQ(Synthesize(tune, &going), Synthesize(tune));
}

TEST_F(SoundTest, ABrokenSoundIsALoadErrorNamingItsPath) {
    struct Case {
        const char* sound;
        const char* path;
    };
    const Case cases[] = {
        {R"({"tones": [{"length": 1, "wave": "Hum"}]})", "sounds/bad/tones/0/wave"},
        {R"({"tones": [{"length": 0}]})", "sounds/bad/tones/0"},
        {R"({"melodies": [{"beat": 0.2, "notes": "C4 H4"}]})", "sounds/bad/melodies/0/notes"},
        {R"({"melodies": [{"beat": 0.2, "notes": "- C4"}]})", "sounds/bad/melodies/0/notes"},
        {R"({"tones": [{"length": 1, "loud": 2}]})", "sounds/bad/tones/0/loud"},
        {R"({})", "sounds/bad"},
    };
    for (const Case& c : cases) {
        World fresh;
        ContentFolder folder;
        folder.Write("sounds.json",
                     std::string(R"({"sounds": {"good": {"tones": [{"length": 1}]}, "bad": )") + c.sound +
                         "}}");
        fresh.SetContentRoot(folder.root);
        try {
            fresh.Service<SoundBank>().Samples("good");
            ADD_FAILURE() << c.sound << " was read";
        } catch (const Reflect::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << c.sound << ": " << e.what();
        }
    }
}

TEST_F(SoundTest, ASourceIsHeardFromTheFrameItStartsForItsLengthAndSilenceElsewhere) {
    AudioMixer mixer(world);
    AudioSource& beep = Source("beep", 0.1f);
    EXPECT_EQ(Peak(Frame(mixer)), 0.0f);
    beep.Play();
    std::vector<float> heard;
    for (int frame = 0; frame < 10; ++frame) {
        const std::vector<float> block = Frame(mixer);
        ASSERT_EQ(block.size(), PerFrame);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    // Started before the frame's step: heard from the first sample of that frame, for 0.1 s, then nothing.
    const std::vector<float>& clip = *world.Service<SoundBank>().Samples("beep");
    EXPECT_TRUE(std::equal(clip.begin(), clip.end(), heard.begin()));
    EXPECT_EQ(Peak(heard, clip.size()), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(SoundTest, VolumesScaleAndStoppingOrLosingTheSourceSilencesIt) {
    AudioMixer mixer(world);
    AudioSource& music = Source("tune", 1, true);
    music.group = AudioGroup::Music;
    music.volume = 0.5f;
    mixer.SetVolume(AudioGroup::Music, 0.5f);
    mixer.SetVolume(AudioGroup::Effects, 0);
    world.Service<SoundBank>().Samples("tune"); // made beforehand, so that it is heard from the first frame
    music.Play();
    const std::vector<float> first = Frame(mixer);
    const std::vector<float>& clip = *world.Service<SoundBank>().Samples("tune");
    EXPECT_FLOAT_EQ(first[100], clip[100] * 0.25f) << "source volume times group volume";

    mixer.SetVolume(AudioGroup::Music, 2);
    EXPECT_FLOAT_EQ(mixer.Volume(AudioGroup::Music), 1);
    mixer.SetVolume(AudioGroup::Music, NAN);
    EXPECT_FLOAT_EQ(mixer.Volume(AudioGroup::Music), 0);
    mixer.SetVolume(AudioGroup::Music, 1);

    // A looping clip goes round: after one second of frames its beginning is heard again.
    std::vector<float> heard = first;
    for (int frame = 1; frame < 70; ++frame) {
        const std::vector<float> block = Frame(mixer);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    EXPECT_FLOAT_EQ(heard[AudioRate + 100], clip[100] * 0.5f);

    music.Stop();
    EXPECT_EQ(Peak(Frame(mixer)), 0.0f);
    // Switched off, a source stops, unless it is to finish its clip.
    music.Play();
    music.Owner().SetActive(false);
    EXPECT_EQ(Peak(Frame(mixer)), 0.0f);
    music.Owner().SetActive(true);
    music.finishWhenSwitchedOff = true;
    music.Play();
    music.Owner().SetActive(false);
    EXPECT_GT(Peak(Frame(mixer)), 0.0f);
    music.Owner().SetActive(true);
    music.Play();
    EXPECT_GT(Peak(Frame(mixer)), 0.0f);
    world.DestroyNow(music.Owner());
    EXPECT_EQ(Peak(Frame(mixer)), 0.0f);
}

TEST_F(SoundTest, MusicIsMadeByAWorkerAndHeardFromItsBeginningOnceMade) {
    AudioMixer mixer(world);
    AudioSource& music = Source("tune", 1, true);
    music.group = AudioGroup::Music;
    music.Play();
    std::vector<float> heard = Frame(mixer); // silent unless the worker was already done
    const std::vector<float>& clip = *world.Service<SoundBank>().Samples("tune"); // waits for the worker
    EXPECT_EQ(world.Service<SoundBank>().SamplesWhenMade("tune"), &clip) << "made once, by the worker";
    const std::vector<float> next = Frame(mixer);
    heard.insert(heard.end(), next.begin(), next.end());
    const bool late = Peak(std::vector<float>(heard.begin(), heard.begin() + PerFrame)) == 0.0f;
    const std::size_t start = late ? PerFrame : 0;
    EXPECT_TRUE(std::equal(heard.begin() + start, heard.end(), clip.begin())) << "from its first sample";
    EXPECT_EQ(world.Service<SoundBank>().SamplesWhenMade("nothing"), nullptr);
}

TEST_F(SoundTest, AVolleyOfOneClipIsHeardAsAFewVoicesAndUnknownClipsAsNone) {
    AudioMixer mixer(world);
    for (int i = 0; i < 10; ++i)
        Source("tick", 0.02f).Play();
    Source("silence", 1).Play();
    Frame(mixer);
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::VoicesPerClip);
}

TEST_F(SoundTest, FramesOfUnevenLengthLoseNoSample) {
    AudioMixer mixer(world);
    std::vector<float> block;
    std::size_t total = 0;
    for (int i = 0; i < 700; ++i) {
        mixer.Mix(1.0f / 70, block);
        total += block.size();
    }
    EXPECT_NEAR(static_cast<double>(total), AudioRate * 10.0, 1.0);
    mixer.Mix(-1, block);
    EXPECT_TRUE(block.empty());
}

} // namespace
