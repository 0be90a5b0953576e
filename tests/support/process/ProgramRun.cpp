#include "tests/support/process/ProgramRun.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

std::vector<std::string> MergedEnvironment(const Environment& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string item(*entry);
        bool replaced = false;
        for (const auto& [name, value] : extra)
            replaced = replaced || item.rfind(name + "=", 0) == 0;
        if (!replaced)
            merged.push_back(item);
    }
    for (const auto& [name, value] : extra)
        merged.push_back(name + "=" + value);
    return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const Environment& environment) {
    int outPipe[2];
    int errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = MergedEnvironment(environment);
    auto argumentPointers = Pointers(arguments);
    auto variablePointers = Pointers(variables);
    const int started = ::posix_spawnp(&pid, arguments.at(0).c_str(), &actions, nullptr,
                                       argumentPointers.data(), variablePointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    out = outPipe[0];
    err = errPipe[0];
    if (started != 0) {
        ::close(out);
        ::close(err);
        pid = -1;
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(started));
    }
}

RunningProgram::~RunningProgram() {
    if (out >= 0)
        ::close(out);
    if (err >= 0)
        ::close(err);
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

ProgramOutput RunningProgram::Finish() {
    ProgramOutput result;
    struct Stream {
        int& fd;
        std::string& text;
    } streams[] = {{out, result.out}, {err, result.err}};
    while (out >= 0 || err >= 0) {
        pollfd polls[2];
        nfds_t count = 0;
        for (const auto& stream : streams)
            if (stream.fd >= 0)
                polls[count++] = {stream.fd, POLLIN, 0};
        if (::poll(polls, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("poll: " + std::string(std::strerror(errno)));
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (polls[i].revents == 0)
                continue;
            for (auto& stream : streams) {
                if (stream.fd != polls[i].fd)
                    continue;
                char buffer[4096];
                const ssize_t got = ::read(stream.fd, buffer, sizeof buffer);
                if (got > 0) {
                    stream.text.append(buffer, static_cast<std::size_t>(got));
                } else if (got == 0 || errno != EINTR) {
                    ::close(stream.fd);
                    stream.fd = -1;
                }
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    if (!WIFEXITED(status))
        throw std::runtime_error("the program was ended by a signal; its errors: " + result.err);
    result.exitCode = WEXITSTATUS(status);
    return result;
}

ProgramOutput RunProgram(const std::vector<std::string>& argv, const Environment& environment) {
    RunningProgram program(argv, environment);
    return program.Finish();
}

} // namespace TestSupport
