#include "app/desktop/WindowPlacement.hpp"

#include "engine/system/PreferencesStore.hpp"
#include "game/menu/SettingKeys.hpp"

namespace Desktop {

namespace {
constexpr std::string_view XKey = "window.x";
constexpr std::string_view YKey = "window.y";
constexpr std::string_view WidthKey = "window.width";
constexpr std::string_view HeightKey = "window.height";
using Tessivar::MainMenu::FullscreenKey;
constexpr int LargestSide = 16384;
} // namespace

std::optional<WindowPlacement> WindowPlacement::Read(const Engine::PreferencesStore& preferences) {
    if (!preferences.HasKey(WidthKey) || !preferences.HasKey(HeightKey))
        return std::nullopt;
    WindowPlacement placement;
    placement.x = preferences.GetInt(XKey, SDL_WINDOWPOS_CENTERED);
    placement.y = preferences.GetInt(YKey, SDL_WINDOWPOS_CENTERED);
    placement.width = preferences.GetInt(WidthKey);
    placement.height = preferences.GetInt(HeightKey);
    placement.fullscreen = preferences.GetInt(FullscreenKey) == 1;
    if (placement.width < 1 || placement.height < 1 || placement.width > LargestSide ||
        placement.height > LargestSide)
        return std::nullopt;
    return placement;
}

void WindowPlacement::Write(Engine::PreferencesStore& preferences) const {
    preferences.SetInt(XKey, x);
    preferences.SetInt(YKey, y);
    preferences.SetInt(WidthKey, width);
    preferences.SetInt(HeightKey, height);
    preferences.SetInt(FullscreenKey, fullscreen ? 1 : 0);
    preferences.Save();
}

WindowPlacement WindowPlacement::OnADisplay() const {
    const SDL_Point middle{x + width / 2, y + height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
        if (SDL_Rect bounds{}; SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds))
            return *this;
    WindowPlacement centred = *this;
    centred.x = centred.y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    return centred;
}

WindowPlacement WindowPlacement::Of(SDL_Window* window, const WindowPlacement& beforeFullscreen) {
    WindowPlacement now = beforeFullscreen;
    now.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!now.fullscreen) {
        SDL_GetWindowPosition(window, &now.x, &now.y);
        SDL_GetWindowSize(window, &now.width, &now.height);
    }
    return now;
}

bool IsFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SetFullscreen(SDL_Window* window, bool full) {
    if (full != IsFullscreen(window))
        SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || key.repeat)
        return false;
    const SDL_Scancode code = key.keysym.scancode;
    return code == SDL_SCANCODE_F11 || ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
                                        (key.keysym.mod & KMOD_ALT) != 0);
}

} // namespace Desktop
