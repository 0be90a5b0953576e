#include "engine/system/DataFolderLock.hpp"

#include "engine/system/FileError.hpp"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fmt/format.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string HolderText(std::optional<pid_t> holder) {
    return holder ? fmt::format("process {}", *holder) : std::string("another process");
}

// The id the holder wrote; nothing while it has not written it yet (or wrote something else).
std::optional<pid_t> ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text, text + got, pid);
    if (error != std::errc() || pid <= 0)
        return std::nullopt;
    return pid;
}

} // namespace

DataFolderBusy::DataFolderBusy(const std::filesystem::path& folder, std::optional<pid_t> holder_)
    : std::runtime_error(
          fmt::format("the data folder {} is in use by {}", folder.string(), HolderText(holder_))),
      holder(holder_) {
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    // A link planted in the folder must not make us write our id into a file of someone's choosing.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw FileError("open the lock file", file, LastSystemError());
    // A lock of the whole open file, not of the process: it is not lost when another part of the
    // program opens and closes the same file.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        const auto holder = ReadHolder(fd);
        ::close(fd);
        fd = -1;
        if (error == EWOULDBLOCK)
            throw DataFolderBusy(folder, holder);
        throw FileError("lock", file, {error, std::generic_category()});
    }
    // Whatever the umask left, the next start must be able to open it again.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const std::string id = std::to_string(::getpid());
    // Best effort: the id only makes a second start's message more precise.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size()))
        ::ftruncate(fd, 0);
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0)
        ::close(fd);
}

} // namespace Engine
