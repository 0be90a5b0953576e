#include "sdk/AppendLine.hpp"

#include "engine/system/FileError.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Sdk {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int value) : fd(value) {}
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    int Get() const { return fd; }

private:
    int fd;
};

bool EndsWithLineBreak(int fd, off_t size) {
    char last = '\n';
    ssize_t got;
    do {
        got = ::pread(fd, &last, 1, size - 1);
    } while (got < 0 && errno == EINTR);
    return got != 1 || last == '\n';
}

} // namespace

void AppendLine(const std::filesystem::path& path, std::string_view line) {
    // Made first, so that only a file made here gets its permissions set; the umask must not decide them.
    constexpr int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
    FileDescriptor file(::open(path.c_str(), flags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR));
    if (file.Get() >= 0) {
        if (::fchmod(file.Get(), S_IRUSR | S_IWUSR) != 0)
            throw Engine::FileError("set the permissions of", path, Engine::LastSystemError());
    } else if (errno == EEXIST) {
        file = FileDescriptor(::open(path.c_str(), flags));
    }
    if (file.Get() < 0)
        throw Engine::FileError("open for appending", path, Engine::LastSystemError());

    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        throw Engine::FileError("inspect", path, Engine::LastSystemError());

    std::string text;
    text.reserve(line.size() + 2);
    if (status.st_size > 0 && !EndsWithLineBreak(file.Get(), status.st_size))
        text += '\n';
    text += line;
    text += '\n';

    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(file.Get(), rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw Engine::FileError("append to", path, Engine::LastSystemError());
        if (written == 0)
            throw Engine::FileError("append to", path, std::make_error_code(std::errc::io_error));
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace Sdk
