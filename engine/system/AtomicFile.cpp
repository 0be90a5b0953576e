#include "engine/system/AtomicFile.hpp"

#include "engine/system/FileError.hpp"
#include "engine/system/ReplacementTemporaries.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Owns a descriptor; closing errors that matter are checked explicitly before release.
class Descriptor {
public:
    explicit Descriptor(int fd_) : fd(fd_) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd; }
    /// Closes now; false with errno set when the system reports a failure (e.g. a deferred write error).
    bool Close() {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

// Removes the temporary file unless it has been renamed into place, then releases its reserved name.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path_) : path(std::move(path_)) {}
    ~TemporaryFile() {
        if (!committed)
            ::unlink(path.c_str());
        ReplacementTemporaries::Release(path);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path; }
    void Commit() { committed = true; }

private:
    std::filesystem::path path;
    bool committed = false;
};

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    auto folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A hidden name beside the target, so the rename stays within one file system; on success the name stays
// reserved until the TemporaryFile that takes it is gone.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& created) {
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        created = ReplacementTemporaries::Reserve(target);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        const int error = errno;
        ReplacementTemporaries::Release(created);
        errno = error;
        if (error != EEXIST)
            return -1;
    }
    return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Some file systems cannot flush a folder; that is no failure of ours.
bool FlushFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0)
        return false;
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return false;
    return true;
}

// The permissions a replacement of `path` gets: the old file's, or private to the owner for a new one;
// always readable and writable by the owner, so that the game can read back what it wrote.
mode_t ReplacementMode(const std::filesystem::path& path) {
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return (existing.st_mode & 07777) | S_IRUSR | S_IWUSR;
    return S_IRUSR | S_IWUSR;
}

void WriteFlushClose(Descriptor& fd, const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (!WriteAll(fd.Get(), bytes))
        throw FileError("write the replacement of", path, LastSystemError());
    if (::fsync(fd.Get()) != 0)
        throw FileError("flush the replacement of", path, LastSystemError());
    if (!fd.Close())
        throw FileError("close the replacement of", path, LastSystemError());
}

} // namespace

void ReplaceFileAtomically(const std::filesystem::path& given, std::span<const std::uint8_t> bytes,
                           LinkPolicy links) {
    const std::filesystem::path path = ResolveLinks(given, links);
    // Temporaries of writers killed before their rename would otherwise stay for ever.
    ReplacementTemporaries::RemoveStale(path);
    std::filesystem::path temporaryPath;
    Descriptor fd(CreateTemporary(path, temporaryPath));
    if (fd.Get() < 0)
        throw FileError("create a temporary file to replace", path, LastSystemError());
    TemporaryFile temporary(temporaryPath);

    // Set explicitly: the umask must neither open a new file to others nor lock its owner out.
    if (::fchmod(fd.Get(), ReplacementMode(path)) != 0)
        throw FileError("set the permissions of the replacement of", path, LastSystemError());
    WriteFlushClose(fd, path, bytes);
    if (::rename(temporary.Path().c_str(), path.c_str()) != 0)
        throw FileError("replace", path, LastSystemError());
    temporary.Commit();
    if (!FlushFolder(FolderOf(path)))
        throw FileError("flush the folder after replacing", path, LastSystemError());
}

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view text, LinkPolicy links) {
    ReplaceFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                          links);
}

void CreateFileExclusively(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           unsigned mode) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0)
        throw FileError("create", path, LastSystemError());
    TemporaryFile created(path);
    if (::fchmod(fd.Get(), static_cast<mode_t>(mode & 07777)) != 0)
        throw FileError("set the permissions of", path, LastSystemError());
    WriteFlushClose(fd, path, bytes);
    created.Commit();
    if (!FlushFolder(FolderOf(path)))
        throw FileError("flush the folder after creating", path, LastSystemError());
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& given, std::size_t maxBytes,
                                        LinkPolicy links) {
    const std::filesystem::path path = ResolveLinks(given, links);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | NoFollowFlag(links)));
    if (fd.Get() < 0)
        throw FileError("open", path, LastSystemError());
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw FileError("read", path, LastSystemError());
    if (S_ISDIR(info.st_mode))
        throw FileError("read", path, std::make_error_code(std::errc::is_a_directory));
    const auto tooLarge = [&] {
        return FileError("read", path, std::make_error_code(std::errc::file_too_large));
    };
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw tooLarge();

    std::vector<std::uint8_t> bytes;
    // The size is only a hint: files in /proc and pipes report 0 or change while being read.
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("read", path, LastSystemError());
        }
        if (got == 0)
            return bytes;
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size())
            throw tooLarge();
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

std::string ReadFileText(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

} // namespace Engine
