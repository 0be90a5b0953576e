#include "app/desktop/AudioOutput.hpp"
#include "app/desktop/RunDesktop.hpp"
#include "app/frame/SoundVolumes.hpp"
#include "app/headless/PlaySession.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/PlayedSounds.hpp"
#include "engine/media/Synthesizer.hpp"
#include "engine/system/PreferencesStore.hpp"
#include "tests/app/desktop/support/WindowDisplay.hpp"
#include "tests/app/headless/HeadlessFixture.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace WindowTests {

namespace {

const std::filesystem::path ShippedContent = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";
constexpr int Rate = 60;
constexpr std::size_t PerFrame = Engine::AudioRate / Rate;

/// An effect started in a frame (1 is the first), as the game's sources tell.
struct Start {
    int64_t frame;
    std::string clip;
    float length;
};

std::vector<float> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        samples.push_back(sample);
    return samples;
}

/// The shipped game played by the bot in a window at a fixed step, its sound written by SDL's disk
/// driver: the menu with its buttons and the merge, then the first dungeon until the hero has fired a while.
/// The music is turned down to nothing in the preferences, so that only the effects are heard.
class WindowSoundTest : public HeadlessTests::HeadlessTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(ShippedContent / "scenes" / "Main.json"))
            GTEST_SKIP() << "the shipped content has no menu scene";
        std::string why;
        screen = DesktopTests::WindowDisplay::Open(540, 960, why);
        if (!screen)
            GTEST_SKIP() << "The game's window test needs a private X server, and here " << why;
    }
    std::unique_ptr<DesktopTests::WindowDisplay> screen;
};

TEST_F(WindowSoundTest, EffectsAreHeardFromTheFramesTheyStartAndNothingElsewhere) {
    const std::filesystem::path recording = screen->Folder() / "sound.raw";
    DesktopTests::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    DesktopTests::ScopedEnv file("SDL_DISKAUDIOFILE", recording.string());
    DesktopTests::ScopedEnv pace("SDL_DISKAUDIODELAY", "0");
    Engine::PreferencesStore preferences(screen->Folder() / "preferences.txt");
    preferences.SetFloat(Tessivar::MainMenu::MusicVolumeKey, 0);

    Headless::PlayOptions options;
    options.contentRoot = ShippedContent;
    std::ostringstream out;
    Headless::PlaySession session(options, out, Headless::Player::Bot);
    session.World().Service<Engine::PlayedSounds>();
    session.Start();
    Engine::World& world = session.World();

    std::vector<Start> starts;
    std::map<std::pair<uint32_t, uint32_t>, int> counts; // play count of each source seen so far
    int64_t frames = 0, stopAt = 0;
    Desktop::DesktopOptions window;
    window.renderer = Desktop::RendererKind::Software;
    window.fixedStep = 1.0f / Rate;
    window.maxFrames = Rate * 120;
    window.preferences = &preferences;
    window.afterFrame = [&](const Desktop::FrameContext& frame) {
        frames = frame.frame;
        // Read before the bot acts: what the bot starts between two frames is heard in the next one.
        world.ForEachObject(Engine::Include::Inactive, [&](Engine::GameObject& object) {
            for (const Engine::AudioSource* source : object.GetComponents<Engine::AudioSource>()) {
                int& seen = counts[{source->Id().index, source->Id().generation}];
                if (source->PlayCount() > seen && source->group == Engine::AudioGroup::Effects)
                    starts.push_back({frame.frame, source->clip, source->clipLength});
                seen = source->PlayCount();
            }
            return true;
        });
        session.AfterFrame();
        const auto shots =
            std::count_if(starts.begin(), starts.end(), [](const Start& s) { return s.clip == "hero_shot"; });
        if (shots >= 3 && stopAt == 0)
            stopAt = frame.frame + 30;
        if (frame.frame == stopAt) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    ASSERT_EQ(Desktop::RunDesktop(world, window), 0);
    ASSERT_NE(stopAt, 0) << "the hero never fired three shots:\n" << out.str();

    std::vector<float> samples = ReadSamples(recording);
    ASSERT_FALSE(starts.empty()) << "no effect was started";
    // Whole device buffers of silence written before the device was started are not the game's: the first
    // frame's samples follow them. Fewer than a buffer of them would be a real offset, and is kept.
    const auto loud = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; });
    const auto silentLead = static_cast<std::size_t>(loud - samples.begin());
    const auto gameLead = static_cast<std::size_t>(starts.front().frame - 1) * PerFrame;
    if (silentLead > gameLead) {
        const std::size_t unplayed =
            (silentLead - gameLead) / Desktop::AudioOutput::DeviceBuffer * Desktop::AudioOutput::DeviceBuffer;
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(unplayed));
    }
    ASSERT_GE(samples.size(), static_cast<std::size_t>(frames) * PerFrame)
        << "every frame's samples were written";
    auto peak = [&](std::size_t from, std::size_t to) {
        float p = 0;
        for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
            p = std::max(p, std::fabs(samples[i]));
        return p;
    };
    std::vector<bool> sounding(static_cast<std::size_t>(frames) + 2, false);
    std::set<std::string> heard;
    for (const Start& s : starts) {
        const std::size_t first = static_cast<std::size_t>(s.frame - 1) * PerFrame;
        const auto length = static_cast<std::size_t>(s.length * Engine::AudioRate);
        // The first hundredth of a second of the sound is there, from the first sample of its frame.
        EXPECT_GT(peak(first, first + std::min<std::size_t>(length, Engine::AudioRate / 100)), 0.01f)
            << s.clip << " started in frame " << s.frame;
        heard.insert(s.clip);
        for (int64_t f = s.frame;
             f <= s.frame + static_cast<int64_t>(std::ceil(s.length * Rate)) && f <= frames; ++f)
            sounding[static_cast<std::size_t>(f)] = true;
    }
    for (const char* clip : {"button", "merge", "hero_shot"})
        EXPECT_TRUE(heard.contains(clip)) << clip << " was never started";
    int quiet = 0;
    for (int64_t f = 1; f <= frames; ++f) {
        if (sounding[static_cast<std::size_t>(f)])
            continue;
        ++quiet;
        const std::size_t first = static_cast<std::size_t>(f - 1) * PerFrame;
        ASSERT_EQ(peak(first, first + PerFrame), 0.0f) << "frame " << f << " plays nothing and is silent";
    }
    EXPECT_GT(quiet, Rate) << "more than a second of the run was quiet, and it was silence";
}

} // namespace

} // namespace WindowTests
