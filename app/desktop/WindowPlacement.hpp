#pragma once

#include <SDL.h>
#include <optional>
#include <string_view>

namespace Engine {
class PreferencesStore;
}

namespace Desktop {

/// Where the window was and how large, and whether it filled its screen, as the preferences keep it
/// between runs under "window.x", "window.y", "window.width", "window.height" and "window.fullscreen".
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    /// The kept placement, or none when none is kept or it is unusable (no area, or a size beyond
    /// 16384 pixels a side).
    static std::optional<WindowPlacement> Read(const Engine::PreferencesStore& preferences);
    /// Keeps it and saves the store.
    void Write(Engine::PreferencesStore& preferences) const;
    /// This placement, moved to the middle of the first display when its middle lies on none (a screen
    /// that has gone since).
    WindowPlacement OnADisplay() const;
    /// The window's placement now; its size and place as they were before it filled the screen.
    static WindowPlacement Of(SDL_Window* window, const WindowPlacement& beforeFullscreen);
};

/// Whether the window fills its screen (the desktop's mode).
bool IsFullscreen(SDL_Window* window);
/// Has the window fill its screen or be a window again (F11 and Alt+Enter switch, the settings set it).
void SetFullscreen(SDL_Window* window, bool full);
/// Whether `key` asks for that switch.
bool IsFullscreenKey(const SDL_KeyboardEvent& key);

} // namespace Desktop
