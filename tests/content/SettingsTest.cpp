/*
 * Works the shipped settings screen by taps and by key focus, then checks the result in its
 * labels, the preferences store, the audio mixer, the painter's drawings and the display. The
 * fixture brings up the menu, and each test opens the screen from there and presses its buttons.
 * The preferences store ties the parts together: the screen writes a value under a key, and the
 * tests, the volumes and the art read it from there.
 */
#include "ContentWorld.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "app/frame/ElementPalette.hpp"
#include "app/frame/PreferredArt.hpp"
#include "app/frame/SoundVolumes.hpp"
#include "engine/media/AudioMixer.hpp"
#include "engine/system/PreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/menu/SettingKeys.hpp"
#include "game/utils/reflection/Preferences.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace ContentTests {

namespace {

using namespace Tessivar::MainMenu;

/// The colours a drawing's shapes wear, in order.
std::vector<Engine::Color> Colors(const Frame::Drawing& drawing) {
    std::vector<Engine::Color> colors;
    for (const Frame::DrawingShape& shape : drawing)
        colors.push_back(shape.color);
    return colors;
}

/// The shipped settings screen, in the menu (tutorial done) unless a test goes to a dungeon.
class SettingsTest : public ::testing::Test {
public:
    // The second load starts the menu again with the changed profile, so no tutorial stands in the
    // way of the taps.
    SettingsTest() {
        game.Load("Main");
        game.Profile().tutorial = 3;
        game.Load("Main");
        game.Frames(2);
    }
    // A missing object yields a text with its path, so a comparison fails with a readable message.
    // An object that is found must carry a TextLabel.
    std::string Text(const std::string& path) {
        const Engine::GameObject* object = game.Find(path);
        return object ? object->GetComponent<Engine::TextLabel>()->Text() : "(missing " + path + ")";
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed but runs on after the
    // call.
    void Tap(const std::string& path) {
        Engine::GameObject* control = game.Find(path);
        ASSERT_NE(control, nullptr) << path;
        ASSERT_TRUE(control->ActiveInHierarchy()) << path;
        game.Tap(*control);
    }
    /// Tabs through the buttons until the one at `path` ("Parent/Name") has the focus (at most `limit`
    /// times).
    bool FocusOn(const std::string& path, int limit = 30) {
        Engine::UiFocus& focus = game.World().Service<Engine::UiFocus>();
        for (int i = 0; i < limit; ++i) {
            // Only the last two names are compared, so "Music/Up" is enough however deep the
            // button lies. The check comes before the step, so a button that already has the focus
            // is found without moving.
            if (const Engine::Component* button = focus.Focused();
                button && button->Owner().Parent() &&
                button->Owner().Parent()->name + "/" + button->Owner().name == path)
                return true;
            focus.Next(1);
            game.Frames(1);
        }
        // Tests also use this result to show that a button cannot be reached, so the limit must
        // exceed the number of buttons Tab goes round.
        return false;
    }
    // The full qualification is needed: inside this method the bare name would call the method
    // itself.
    Engine::PreferencesStore& Preferences() { return Tessivar::Utils::Preferences(); }

    ContentWorld game;
    const std::string screen = "Canvas/SettingsScreen";
};

TEST_F(SettingsTest, ChangesAreKeptInThePreferencesFileAndShownWhenTheScreenOpensAgain) {
    ASSERT_FALSE(game.Shown(screen));
    Tap("Canvas/SettingsButton");
    ASSERT_TRUE(game.Shown(screen));
    EXPECT_EQ(Text(screen + "/Music/Value"), "60%") << "the default music volume";
    EXPECT_EQ(Text(screen + "/Effects/Value"), "100%");
    EXPECT_EQ(Text(screen + "/HighContrast/Toggle/Label"), "Off");
    EXPECT_FALSE(game.Shown(screen + "/Fullscreen")) << "a run without a window cannot fill the screen";

    // Music goes from 60% to 40% in two steps. Effects start at the top, so if Up went on to 110%,
    // the Down after it would show 100% and not 90%.
    Tap(screen + "/Music/Down");
    Tap(screen + "/Music/Down");
    Tap(screen + "/Effects/Up");
    Tap(screen + "/Effects/Down");
    Tap(screen + "/HighContrast/Toggle");
    EXPECT_EQ(Text(screen + "/Music/Value"), "40%");
    EXPECT_EQ(Text(screen + "/Effects/Value"), "90%") << "full is the top; one step down from there";
    EXPECT_EQ(Text(screen + "/HighContrast/Toggle/Label"), "On");

    // What the next run reads: the file itself, through a store of its own.
    const Engine::PreferencesStore reread(Preferences().FilePath());
    // The fallback of -1 lies outside the values expected here, so a key that was never written
    // fails the check.
    EXPECT_FLOAT_EQ(reread.GetFloat(MusicVolumeKey, -1), 0.4f);
    EXPECT_FLOAT_EQ(reread.GetFloat(EffectsVolumeKey, -1), 0.9f);
    EXPECT_EQ(reread.GetInt(HighContrastKey, -1), 1);

    Tap(screen + "/DoneButton");
    EXPECT_FALSE(game.Shown(screen));
    // Changes the store while the screen is closed; a label still holding its old text would show
    // 40% on reopening.
    Preferences().SetFloat(MusicVolumeKey, 0.8f);
    Tap("Canvas/SettingsButton");
    EXPECT_EQ(Text(screen + "/Music/Value"), "80%") << "the screen shows what is kept when it opens";
    EXPECT_EQ(Text(screen + "/Effects/Value"), "90%");
}

TEST_F(SettingsTest, VolumesStepBetweenSilenceAndFullAndOddKeptValuesSnapOntoTheScale) {
    struct Case {
        float kept;
        const char* button;
        int presses;
        float expected;
    };
    // Kept values first count as a place on the scale of tenths: 0.33 as 0.3, 7 as full and -2 as
    // silence. Not-a-number counts as the default 0.6, so one step up gives 0.7. Presses beyond
    // either end change nothing.
    const Case cases[] = {
        {0.6f, "Down", 6, 0.0f},
        {0.0f, "Down", 1, 0.0f},
        {0.9f, "Up", 3, 1.0f},
        {0.33f, "Up", 1, 0.4f},
        {7.0f, "Down", 1, 0.9f},
        {-2.0f, "Up", 1, 0.1f},
        {std::numeric_limits<float>::quiet_NaN(), "Up", 1, 0.7f},
    };
    // The screen stays open for all cases while the store changes under it, so each first press
    // has to start from the kept value and not from one remembered at opening.
    Tap("Canvas/SettingsButton");
    for (const Case& c : cases) {
        Preferences().SetFloat(MusicVolumeKey, c.kept);
        for (int i = 0; i < c.presses; ++i)
            Tap(screen + "/Music/" + c.button);
        EXPECT_FLOAT_EQ(Preferences().GetFloat(MusicVolumeKey, -1), c.expected)
            << c.kept << " " << c.button << " x" << c.presses;
    }
}

TEST_F(SettingsTest, WhatTheScreenSetsIsWhatTheMixerAndThePainterUseFromTheNextFrame) {
    Engine::AudioMixer mixer(game.World());
    // Shares the store the screen writes to, which is how a tap reaches the painter.
    Frame::PreferredArt art(game.World().ContentRoot(), Preferences(), "test: ");
    Frame::PaintOptions paint;
    // The first call loads the art and reports a change; later calls return true only when the
    // wanted variant differs from the loaded one.
    ASSERT_TRUE(art.Follow(paint));
    EXPECT_FALSE(art.Follow(paint)) << "nothing changed, nothing is loaded again";
    const Frame::ElementPalette palette = Frame::ElementPalette::Read(game.World().ContentRoot());
    const Frame::ElementPalette::Entry& fire = *palette.Find("Fire");
    // If both variants gave Fire the same colour, the checks below could not tell a switch from
    // none.
    ASSERT_NE(fire.color, fire.highContrast);
    const std::string fireIcon = Frame::ElementPalette::SpriteOf("Fire");
    const auto standard = Colors(palette.IconOf(fire, Frame::PaletteVariant::Standard));
    const auto contrast = Colors(palette.IconOf(fire, Frame::PaletteVariant::HighContrast));
    ASSERT_EQ(Colors(paint.drawings.at(fireIcon)), standard);

    Tap("Canvas/SettingsButton");
    Tap(screen + "/Music/Down");
    Tap(screen + "/Effects/Down");
    Tap(screen + "/HighContrast/Toggle");
    // What a front-end does every frame.
    Frame::SoundVolumes::From(&Preferences()).ApplyTo(mixer);
    // One step down each: music from 60% to 50%, effects from 100% to 90%.
    EXPECT_FLOAT_EQ(mixer.Volume(Engine::AudioGroup::Music), 0.5f);
    EXPECT_FLOAT_EQ(mixer.Volume(Engine::AudioGroup::Effects), 0.9f);
    EXPECT_TRUE(art.Follow(paint));
    EXPECT_EQ(Colors(paint.drawings.at(fireIcon)), contrast)
        << "the high-contrast colours, without a restart";
    EXPECT_EQ(art.Loaded(), Frame::PaletteVariant::HighContrast);

    Tap(screen + "/HighContrast/Toggle");
    EXPECT_TRUE(art.Follow(paint));
    EXPECT_EQ(Colors(paint.drawings.at(fireIcon)), standard) << "and back";
}

TEST_F(SettingsTest, FullScreenIsOfferedWhereTheFrontEndHasItAndAskedOfIt) {
    Engine::Screen& display = game.World().Service<Engine::Screen>();
    // Set before the screen opens, because the row stays hidden where full screen is not
    // available.
    display.SetCanFullscreen(true);
    Tap("Canvas/SettingsButton");
    ASSERT_TRUE(game.Shown(screen + "/Fullscreen"));
    EXPECT_EQ(Text(screen + "/Fullscreen/Toggle/Label"), "Off");
    Tap(screen + "/Fullscreen/Toggle");
    EXPECT_EQ(display.TakeFullscreenRequest(), true);
    EXPECT_EQ(display.TakeFullscreenRequest(), std::nullopt) << "a request is carried out once";
    EXPECT_EQ(Preferences().GetInt(FullscreenKey, -1), 1);
    // The front-end reports the window's state, also after F11.
    display.SetFullscreen(true);
    // The label follows the state the display reports, and needs a frame to pick it up.
    game.Frames(1);
    EXPECT_EQ(Text(screen + "/Fullscreen/Toggle/Label"), "On");
    Tap(screen + "/Fullscreen/Toggle");
    // False asks to leave full screen, which is not the same as nullopt, where nothing is asked.
    EXPECT_EQ(display.TakeFullscreenRequest(), false);
    EXPECT_EQ(Preferences().GetInt(FullscreenKey, -1), 0);
}

TEST_F(SettingsTest, KeysOpenTheScreenFromTheMenuAndThePauseScreenChangeAVolumeAndGoBack) {
    Engine::UiFocus& focus = game.World().Service<Engine::UiFocus>();
    ASSERT_TRUE(FocusOn("Canvas/SettingsButton"));
    focus.Press();
    game.Frames(2);
    ASSERT_TRUE(game.Shown(screen));
    EXPECT_FALSE(FocusOn("Canvas/SettingsButton")) << "the screen covers the menu's buttons";
    ASSERT_TRUE(FocusOn("Music/Up"));
    focus.Press();
    game.Frames(1);
    EXPECT_EQ(Text(screen + "/Music/Value"), "70%");
    focus.Move({-1, 0});
    game.Frames(1);
    ASSERT_NE(focus.Focused(), nullptr);
    EXPECT_EQ(focus.Focused()->Owner().name, "Down") << "left from + passes the value to -";
    focus.Back();
    game.Frames(2);
    EXPECT_FALSE(game.Shown(screen)) << "Done is the screen's way back";

    // The preferences outlast the change of scene: the menu part left music at 70%, so the single
    // step down in the dungeon ends at 0.6.
    game.Load("Dungeon1");
    game.Frames(5);
    focus.Press();
    game.Frames(2);
    TopDown::FrameworkEvents::Trigger(game.World(), TopDown::FrameworkEventType::TogglePause);
    game.Frames(2);
    ASSERT_TRUE(game.Shown("Hud/PauseScreen"));
    ASSERT_TRUE(FocusOn("Plate/SettingsButton"));
    focus.Press();
    game.Frames(2);
    ASSERT_TRUE(game.Shown("Hud/SettingsScreen"));
    EXPECT_FALSE(FocusOn("Plate/BackButton")) << "Resume lies under the settings";
    ASSERT_TRUE(FocusOn("Music/Down"));
    focus.Press();
    game.Frames(1);
    EXPECT_FLOAT_EQ(Preferences().GetFloat(MusicVolumeKey, -1), 0.6f);
    // Each Back closes only the topmost screen: first the settings, then the pause screen beneath.
    focus.Back();
    game.Frames(2);
    EXPECT_FALSE(game.Shown("Hud/SettingsScreen"));
    EXPECT_TRUE(game.Shown("Hud/PauseScreen")) << "back to the pause screen, still paused";
    focus.Back();
    game.Frames(2);
    EXPECT_FALSE(game.Shown("Hud/PauseScreen"));
}

} // namespace

} // namespace ContentTests
