#include "app/desktop/WindowPlacement.hpp"

#include "engine/system/PreferencesStore.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::filesystem::path TempFile() {
    return std::filesystem::temp_directory_path() / ("placement-" + std::to_string(getpid()) + ".txt");
}

TEST(WindowPlacementTest, AKeptPlacementIsReadBackAndAnUnusableOneIsNone) {
    const std::filesystem::path file = TempFile();
    std::filesystem::remove(file);
    {
        Engine::PreferencesStore store(file);
        EXPECT_FALSE(Desktop::WindowPlacement::Read(store)) << "nothing kept yet";
        Desktop::WindowPlacement{30, 40, 700, 900, true}.Write(store);
    }
    Engine::PreferencesStore reopened(file);
    const auto placement = Desktop::WindowPlacement::Read(reopened);
    ASSERT_TRUE(placement) << "written to the file";
    EXPECT_EQ(placement->x, 30);
    EXPECT_EQ(placement->y, 40);
    EXPECT_EQ(placement->width, 700);
    EXPECT_EQ(placement->height, 900);
    EXPECT_TRUE(placement->fullscreen);
    for (const auto& [width, height] : {std::pair{0, 900}, std::pair{700, -5}, std::pair{20000, 900}}) {
        reopened.SetInt("window.width", width);
        reopened.SetInt("window.height", height);
        EXPECT_FALSE(Desktop::WindowPlacement::Read(reopened)) << width << " × " << height;
    }
    std::filesystem::remove(file);
}

TEST(WindowPlacementTest, F11AndAltEnterSwitchTheFullScreenOncePerPress) {
    auto key = [](SDL_Scancode code, Uint16 mod, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
        SDL_KeyboardEvent e{};
        e.type = type;
        e.repeat = repeat;
        e.keysym.scancode = code;
        e.keysym.mod = mod;
        return e;
    };
    EXPECT_TRUE(Desktop::IsFullscreenKey(key(SDL_SCANCODE_F11, 0)));
    EXPECT_TRUE(Desktop::IsFullscreenKey(key(SDL_SCANCODE_RETURN, KMOD_LALT)));
    EXPECT_TRUE(Desktop::IsFullscreenKey(key(SDL_SCANCODE_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(Desktop::IsFullscreenKey(key(SDL_SCANCODE_RETURN, 0))) << "Enter alone presses a button";
    EXPECT_FALSE(Desktop::IsFullscreenKey(key(SDL_SCANCODE_F11, 0, 1))) << "a held key's repeat";
    EXPECT_FALSE(Desktop::IsFullscreenKey(key(SDL_SCANCODE_F11, 0, 0, SDL_KEYUP)));
}

} // namespace
