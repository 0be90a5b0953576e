#pragma once

#include "tests/app/desktop/support/XvfbServer.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace DesktopTests {

/// What a window test needs around it: a private X server that SDL's video (x11) is pointed at while this
/// lives, SDL's silent audio driver (a test makes no sound), and a fresh folder for its pictures, removed
/// with everything in it when this goes.
class WindowDisplay {
public:
    /// Starts Xvfb with one screen of `width` × `height`; null with the reason in `why` when it cannot.
    static std::unique_ptr<WindowDisplay> Open(int width, int height, std::string& why);
    ~WindowDisplay();
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    /// The folder for screenshots.
    const std::filesystem::path& Folder() const { return folder; }

private:
    explicit WindowDisplay(std::unique_ptr<XvfbServer> server);

    std::unique_ptr<XvfbServer> xvfb;
    ScopedEnv display;
    ScopedEnv driver;
    ScopedEnv audio;
    std::filesystem::path folder;
};

} // namespace DesktopTests
