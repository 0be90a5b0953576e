#include "tests/app/desktop/support/WindowDisplay.hpp"

#include <atomic>
#include <unistd.h>

namespace DesktopTests {

std::unique_ptr<WindowDisplay> WindowDisplay::Open(int width, int height, std::string& why) {
    auto server = XvfbServer::Start(width, height, why);
    if (!server)
        return nullptr;
    return std::unique_ptr<WindowDisplay>(new WindowDisplay(std::move(server)));
}

WindowDisplay::WindowDisplay(std::unique_ptr<XvfbServer> server)
    : xvfb(std::move(server)), display("DISPLAY", xvfb->Display()), driver("SDL_VIDEODRIVER", "x11"),
      audio("SDL_AUDIODRIVER", "dummy") {
    static std::atomic<int> count = 0;
    folder = std::filesystem::temp_directory_path() /
             ("elements-window-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

WindowDisplay::~WindowDisplay() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace DesktopTests
