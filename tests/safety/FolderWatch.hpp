#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace SafetyTests {

/// What happened to a file in a watched folder.
enum class FileChange {
    Created,
    Written,
    ClosedAfterWriting,
    MovedIn, ///< renamed into the folder under this name
};

/// One change, with the file's name in the folder.
struct FileEvent {
    FileChange change;
    std::string name;
};

/// The file changes in one folder (inotify), in the order they happened, for a test that must act right after
/// a given step of another process's file work. Throws std::runtime_error when the folder cannot be watched.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    /// The descriptor to wait on (readable when events are there).
    int Descriptor() const { return fd; }
    /// The events there now, without waiting.
    std::vector<FileEvent> Take();

private:
    int fd = -1;
};

} // namespace SafetyTests
