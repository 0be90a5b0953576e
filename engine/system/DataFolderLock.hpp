#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/types.h>

namespace Engine {

/// Another process holds the lock of a data folder.
class DataFolderBusy : public std::runtime_error {
public:
    DataFolderBusy(const std::filesystem::path& folder, std::optional<pid_t> holder);
    /// The holder's process id, when it has written it yet.
    std::optional<pid_t> Holder() const { return holder; }

private:
    std::optional<pid_t> holder;
};

/// One game per data folder: an exclusive lock on the file "elements.lock" in it, held while this lives and
/// released by the system however the process ends, so a killed holder's lock goes to the next start. The
/// file holds the holder's process id, for the message of the one that finds it taken. Readers of the
/// folder (`elements save show`) take no lock.
class DataFolderLock {
public:
    static constexpr const char* FileName = "elements.lock";

    /// Takes the lock at once, without waiting: throws DataFolderBusy when another process holds it, and
    /// FileError when the lock file cannot be made or opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd = -1;
};

} // namespace Engine
