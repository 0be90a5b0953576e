#include "ChildProcess.hpp"

#include "tests/support/process/ProgramRun.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace SafetyTests {

namespace {

std::runtime_error SystemError(const std::string& what, int error) {
    return std::runtime_error(what + ": " + std::strerror(error));
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& variable,
                           const std::string& value) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw SystemError("pipe", errno);
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    std::vector<std::string> environment = TestSupport::MergedEnvironment({{variable, value}});
    std::vector<std::string> arguments = argv;
    auto argumentPointers = TestSupport::Pointers(arguments);
    auto environmentPointers = TestSupport::Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int started = ::posix_spawn(&pid, arguments.at(0).c_str(), &actions, nullptr,
                                      argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    out = pipeEnds[0];
    if (started != 0) {
        ::close(out);
        out = -1;
        pid = -1;
        throw SystemError("cannot start " + arguments[0], started);
    }
}

ChildProcess::~ChildProcess() {
    if (pid > 0)
        KillAndReap();
    if (out >= 0)
        ::close(out);
}

std::vector<std::string> ChildProcess::TakeLines() {
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(out, chunk, sizeof chunk);
        if (got > 0) {
            buffered.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // Nothing more now (EAGAIN), or never again (0, or an error of the pipe).
        ended = ended || got == 0 || errno != EAGAIN;
        break;
    }
    std::vector<std::string> lines;
    for (std::size_t end; (end = buffered.find('\n')) != std::string::npos; buffered.erase(0, end + 1))
        lines.push_back(buffered.substr(0, end));
    return lines;
}

int ChildProcess::SignalAndReap(int signal) {
    if (pid <= 0)
        return -1;
    ::kill(pid, signal);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return status;
}

bool ChildProcess::KillAndReap() {
    const int status = SignalAndReap(SIGKILL);
    return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace SafetyTests
