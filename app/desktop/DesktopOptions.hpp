#pragma once

#include "app/frame/FrameClock.hpp"
#include "app/frame/PaintOptions.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace Frame {
class PreferredArt;
}

namespace Engine {
class PreferencesStore;
class World;
} // namespace Engine

namespace Desktop {

/// Which SDL renderer draws into the window.
enum class RendererKind {
    Accelerated, ///< the GPU one where there is one, else the software one
    Software,    ///< always the software one (what the offscreen pictures use)
};

/// Whether presenting waits for the display's refresh.
enum class VSync { On, Off };

/// Whether the window makes sound (through SDL's audio, when there is a device).
enum class Sound { On, Off };

/// A picture of the window saved after a given number of frames.
struct ScreenshotRequest {
    /// Saved right after this frame (1 is the first) has been drawn.
    int64_t afterFrames = 1;
    /// A BMP file; its name must end in ".bmp".
    std::filesystem::path path;
};

/// What a driver sees after each presented frame.
struct FrameContext {
    Engine::World& world;
    /// The frame just presented; 1 is the first.
    int64_t frame;
    SDL_Window* window;
    /// The screenshots still to come; a driver may add some (for a later frame) as it goes.
    std::vector<ScreenshotRequest>& screenshots;
};

/// Everything `RunDesktop` needs besides the world.
struct DesktopOptions {
    std::string title = "Elements";
    /// The window's first size in screen points; the player may resize it.
    int width = 540;
    int height = 960;
    RendererKind renderer = RendererKind::Accelerated;
    VSync vsync = VSync::On;
    /// The longest frame step in seconds: after a stall the game goes on instead of leaping ahead.
    float maxDelta = Frame::FrameClock::DefaultMaxStep;
    /// Steps every frame by exactly this many seconds instead of the real time (tests and recorded runs,
    /// which then go as fast as the frames can be drawn); none follows the real clock.
    std::optional<float> fixedStep;
    /// Closes the window after this many frames (for tests and recorded runs); none runs until closed.
    std::optional<int64_t> maxFrames;
    std::vector<ScreenshotRequest> screenshots;
    Frame::PaintOptions paint;
    /// The art that follows the preferences' palette, brought into `paint` before every frame; none keeps
    /// `paint` as it is.
    Frame::PreferredArt* art = nullptr;
    /// With a fixed step the sound device waits for each frame's samples (see `AudioPacing`).
    Sound sound = Sound::On;
    /// Where the volumes are read from every frame (see `SoundVolumes`); none plays at the defaults.
    const Engine::PreferencesStore* preferences = nullptr;
    /// Where the window's size, place and full screen are kept between runs (`WindowPlacement`), read when
    /// it opens and written when it closes; none: it opens at `width` x `height` in the middle.
    Engine::PreferencesStore* placement = nullptr;
    /// Called after every presented frame (for drivers and tests); input it pushes onto SDL's queue is
    /// handled in the next frame.
    std::function<void(const FrameContext&)> afterFrame;
};

} // namespace Desktop
