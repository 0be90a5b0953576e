#include "engine/system/Folders.hpp"

#include "engine/system/FileError.hpp"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine {

namespace {

std::mutex overrideMutex;
std::optional<std::filesystem::path> dataOverride;
std::optional<std::filesystem::path> contentOverride;

std::optional<std::filesystem::path> ReadOverride(const std::optional<std::filesystem::path>& slot) {
    std::lock_guard lock(overrideMutex);
    return slot;
}

std::optional<std::filesystem::path> SwapOverride(std::optional<std::filesystem::path>& slot,
                                                  std::optional<std::filesystem::path> value) {
    std::lock_guard lock(overrideMutex);
    std::swap(slot, value);
    return value;
}

// An empty variable counts as unset, as the XDG conventions ask.
std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    if (auto home = Environment("HOME"))
        return *home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return found->pw_dir;
    throw FileError("find the home folder for", "~",
                    std::make_error_code(std::errc::no_such_file_or_directory));
}

std::filesystem::path ChosenDataFolder() {
    if (auto chosen = ReadOverride(dataOverride))
        return *chosen;
    if (auto explicitFolder = Environment("ELEMENTS_DATA_DIR"))
        return std::filesystem::absolute(*explicitFolder);
    // A relative XDG_DATA_HOME is invalid by the XDG conventions and is ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute())
        return *xdg / "tessivar" / "elements";
    return HomeFolder() / ".local" / "share" / "tessivar" / "elements";
}

std::optional<std::filesystem::path> ExecutableFolder() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return executable.parent_path();
}

// Makes the missing folders of `folder`, outermost first, each 0700: set after mkdir, as the umask could
// have taken bits away from the owner (or, with mkdir's own mode, left them to others).
std::error_code CreatePrivateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return {};
    if (const auto parent = folder.parent_path(); !parent.empty() && parent != folder)
        if (const auto failed = CreatePrivateFolders(parent))
            return failed;
    if (::mkdir(folder.c_str(), S_IRWXU) != 0) {
        const std::error_code made = LastSystemError();
        if (made != std::errc::file_exists)
            return made;
        // Another process made it meanwhile, or it is no folder.
        if (!std::filesystem::is_directory(folder, error))
            return error ? error : std::make_error_code(std::errc::not_a_directory);
        return {};
    }
    if (::chmod(folder.c_str(), S_IRWXU) != 0)
        return LastSystemError();
    return {};
}

} // namespace

std::filesystem::path Folders::PersistentDataPath() {
    auto folder = ChosenDataFolder();
    if (const std::error_code error = CreatePrivateFolders(folder))
        throw FileError("create the data folder", folder, error);
    return folder;
}

bool Folders::DataPathIsExplicit() {
    return ReadOverride(dataOverride) || Environment("ELEMENTS_DATA_DIR");
}

void Folders::UseDataPath(std::filesystem::path folder) {
    SwapOverride(dataOverride, std::filesystem::absolute(folder));
}

std::filesystem::path Folders::ChosenDataPath() {
    return ChosenDataFolder();
}

std::filesystem::path Folders::ContentPath() {
    if (auto chosen = ReadOverride(contentOverride))
        return *chosen;
    if (auto explicitFolder = Environment("ELEMENTS_CONTENT_DIR"))
        return std::filesystem::absolute(*explicitFolder);
    if (auto besideExecutable = ExecutableFolder()) {
        auto candidate = *besideExecutable / "content";
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return ELEMENTS_DEFAULT_CONTENT_DIR;
}

std::filesystem::path Folders::StreamingAssetsPath() {
    return ContentPath() / "streaming";
}

std::filesystem::path Folders::ResourcesPath() {
    return ContentPath() / "resources";
}

ScopedDataFolder::ScopedDataFolder() {
    std::error_code error;
    auto base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string pattern = (base / "elements-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw FileError("create a temporary folder in", base, LastSystemError());
    folder = pattern;
    previous = SwapOverride(dataOverride, folder);
}

ScopedDataFolder::~ScopedDataFolder() {
    SwapOverride(dataOverride, previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

ScopedContentFolder::ScopedContentFolder(std::filesystem::path folder)
    : previous(SwapOverride(contentOverride, std::move(folder))) {
}

ScopedContentFolder::~ScopedContentFolder() {
    SwapOverride(contentOverride, previous);
}

} // namespace Engine
