#pragma once

#include "app/desktop/DesktopOptions.hpp"

#include <string>

namespace Engine {
class World;
}

namespace Desktop {

/// How `RunDesktop` ended; the values are meant as the process's exit code.
enum class DesktopExit : int {
    Closed = 0,    ///< the window was closed, or the frames asked for have run
    Failed = 1,    ///< the options are unusable, or the game or SDL failed once the window was open
    NoDisplay = 3, ///< no window can be opened here; the caller may run without one instead
};

/// Whether a window can be opened here (SDL's video starts); false with the reason in `reason`.
bool DisplayAvailable(std::string* reason = nullptr);

/// Opens a resizable window and plays `world` in it until the window is closed (or
/// `options.maxFrames` have run). Each frame: the input since the last frame goes to the game
/// (`InputRouter`), the screen takes the window's size in pixels (so the UI scales with the window),
/// the world steps by the real time since the last frame (at most `options.maxDelta`), or by
/// `options.fixedStep`, the frame is drawn (`FramePainter`), due screenshots are saved, and the frame
/// is presented. Minimising the window (or a phone sending the app to the background) tells the world
/// the app paused. Ends by logging the frame times (`Frame::FrameStats::Summary`), in all and then per scene
/// ("desktop: in Dungeon1: ..."). Returns a `DesktopExit` value; every failure is logged as one line.
int RunDesktop(Engine::World& world, const DesktopOptions& options);

} // namespace Desktop
