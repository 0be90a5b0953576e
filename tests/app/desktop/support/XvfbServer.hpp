#pragma once

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace DesktopTests {

/// A private X server (Debian's Xvfb) for one test: started on a display number it picks itself, ready
/// once it has said which one, stopped when this goes.
class XvfbServer {
public:
    /// How long Xvfb may take to say it is ready.
    static constexpr int ReadyTimeoutMs = 20000;

    /// Starts Xvfb with one screen of `width` × `height`; null with the reason in `why` when it cannot.
    static std::unique_ptr<XvfbServer> Start(int width, int height, std::string& why);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// The value for DISPLAY, such as ":3".
    const std::string& Display() const { return display; }

private:
    XvfbServer(pid_t process, std::string displayName) : pid(process), display(std::move(displayName)) {}
    pid_t pid;
    std::string display;
};

/// Sets an environment variable (or unsets it, for none) while it lives, then restores the old value.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name;
    std::optional<std::string> old;
};

} // namespace DesktopTests
