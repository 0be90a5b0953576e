#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

/// Where the game's files live on this machine.
class Folders {
public:
    /// The folder for files the game writes: $ELEMENTS_DATA_DIR, else $XDG_DATA_HOME/tessivar/elements, else
    /// ~/.local/share/tessivar/elements. Created with its parents when asked for, each folder made private
    /// to its user (0700) whatever the umask; throws FileError if it cannot be.
    static std::filesystem::path PersistentDataPath();
    /// The folder `PersistentDataPath` names, without making or checking it: for look-ups that must not
    /// cost a trip to the disk.
    static std::filesystem::path ChosenDataPath();
    /// Whether the data folder was asked for (ELEMENTS_DATA_DIR, or `UseDataPath`) rather than the default.
    static bool DataPathIsExplicit();
    /// Makes `folder` the persistent data folder for the rest of the process (a command-line choice).
    static void UseDataPath(std::filesystem::path folder);
    /// The game's authored content: $ELEMENTS_CONTENT_DIR, else a "content" folder beside the executable,
    /// else the content folder of the source tree the game was built from.
    static std::filesystem::path ContentPath();
    /// Files shipped to be read as plain files at run time.
    static std::filesystem::path StreamingAssetsPath();
    /// Built-in text resources (see Resources).
    static std::filesystem::path ResourcesPath();
};

/// Points the persistent data folder at a fresh, empty temporary folder while it lives, then restores the
/// previous choice and removes the folder with everything in it. Meant for tests.
class ScopedDataFolder {
public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    /// The temporary folder.
    const std::filesystem::path& Path() const { return folder; }

private:
    std::filesystem::path folder;
    std::optional<std::filesystem::path> previous;
};

/// Points the content folder at `folder` while it lives, then restores the previous choice. Meant for tests.
class ScopedContentFolder {
public:
    explicit ScopedContentFolder(std::filesystem::path folder);
    ~ScopedContentFolder();
    ScopedContentFolder(const ScopedContentFolder&) = delete;
    ScopedContentFolder& operator=(const ScopedContentFolder&) = delete;

private:
    std::optional<std::filesystem::path> previous;
};

} // namespace Engine
