#include "tests/app/desktop/support/XvfbServer.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
// Here, where every window test links it: SDL's video start opens D-Bus, whose library keeps a buffer
// for the rest of the process.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace DesktopTests {

namespace {
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}
} // namespace

std::unique_ptr<XvfbServer> XvfbServer::Start(int width, int height, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return nullptr;
    }
    // Only the write end goes to Xvfb, which writes the display number there once it accepts clients.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // No reset when the last client leaves: SDL connects once to probe, and a reset under way refuses the
    // connection that follows.
    std::vector<std::string> args{"Xvfb", "-displayfd", fd,    "-screen", "0",
                                  screen, "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        why = std::string("Xvfb cannot be started: ") + std::strerror(spawned);
        return nullptr;
    }

    std::string number, problem;
    for (;;) {
        pollfd ready{fds[0], POLLIN, 0};
        const int polled = poll(&ready, 1, ReadyTimeoutMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0) {
            problem = "Xvfb did not get ready within " + std::to_string(ReadyTimeoutMs / 1000) + " s";
            break;
        }
        char c = 0;
        const ssize_t got = read(fds[0], &c, 1);
        if (got <= 0) {
            problem = "Xvfb stopped before it was ready";
            break;
        }
        if (c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty() || !problem.empty()) {
        if (problem.empty())
            problem = "Xvfb named no display";
        why = problem;
        Stop(pid);
        return nullptr;
    }
    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::~XvfbServer() {
    Stop(pid);
}

ScopedEnv::ScopedEnv(const char* variable, std::optional<std::string> value) : name(variable) {
    if (const char* current = std::getenv(variable))
        old = current;
    if (value)
        setenv(variable, value->c_str(), 1);
    else
        unsetenv(variable);
}

ScopedEnv::~ScopedEnv() {
    if (old)
        setenv(name.c_str(), old->c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace DesktopTests
