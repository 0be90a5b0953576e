#include "FolderWatch.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

namespace SafetyTests {

FolderWatch::FolderWatch(const std::filesystem::path& folder)
    : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd < 0 ||
        ::inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("cannot watch " + folder.string() + ": " + std::strerror(error));
    }
}

FolderWatch::~FolderWatch() {
    ::close(fd);
}

std::vector<FileEvent> FolderWatch::Take() {
    std::vector<FileEvent> events;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return events;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string name = event->len > 0 ? std::string(event->name) : std::string();
            // One inotify event may carry several flags; they are reported in the order the steps happen.
            if (event->mask & IN_CREATE)
                events.push_back({FileChange::Created, name});
            if (event->mask & IN_MODIFY)
                events.push_back({FileChange::Written, name});
            if (event->mask & IN_CLOSE_WRITE)
                events.push_back({FileChange::ClosedAfterWriting, name});
            if (event->mask & IN_MOVED_TO)
                events.push_back({FileChange::MovedIn, name});
        }
    }
}

} // namespace SafetyTests
