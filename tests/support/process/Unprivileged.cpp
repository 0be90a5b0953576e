#include "tests/support/process/Unprivileged.hpp"

#include <cerrno>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

namespace {
constexpr uid_t Nobody = 65534;
}

uid_t UnprivilegedUser() {
    return ::geteuid() == 0 ? Nobody : ::geteuid();
}

void GiveToUnprivilegedUser(const std::filesystem::path& path) {
    if (::geteuid() == 0 && ::lchown(path.c_str(), Nobody, Nobody) != 0)
        throw std::runtime_error("cannot give " + path.string() + " to the unprivileged user");
}

std::string RunUnprivileged(const std::function<std::string()>& subject) {
    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(3);
        const std::string result = subject();
        std::size_t written = 0;
        while (written < result.size()) {
            const ssize_t n = ::write(channel[1], result.data() + written, result.size() - written);
            if (n <= 0)
                ::_exit(4);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the unprivileged child ended with status " + std::to_string(status) + ": " + result;
    return result;
}

} // namespace TestSupport
