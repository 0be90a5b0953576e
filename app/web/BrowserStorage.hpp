#pragma once

#include <filesystem>
#include <string>

namespace Web {

/// The game's data folder in the browser's persistent storage: emscripten's IndexedDB file system mounted
/// at `folder`, read in before the game starts and written back whenever the folder's files change (a
/// save replaces save.dat, a bad one is kept as save.dat.bad), so that a reload keeps every save point.
class BrowserStorage {
public:
    explicit BrowserStorage(std::filesystem::path folder);

    /// Mounts the folder and reads it from the browser's storage, then calls `then` (asynchronously).
    void Open(void (*then)());
    /// Writes the folder back to the browser's storage if any of its files changed since the last call.
    void WriteThroughChanges();

private:
    /// Names, sizes, file numbers and times of the folder's files: a save changes at least one.
    std::string Signature() const;

    std::filesystem::path folder;
    std::string written;
};

} // namespace Web
