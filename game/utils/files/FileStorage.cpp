#include "game/utils/files/FileStorage.hpp"

#include "engine/core/Log.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"

#include <filesystem>
#include <stdexcept>

namespace Tessivar::Utils {

namespace fs = std::filesystem;

std::string MakePersistentFilePath(const std::string& path) {
    return (Engine::Folders::PersistentDataPath() / (path + ".dat")).string();
}

void SaveFile(const std::string& filePath, std::span<const std::uint8_t> data) {
    const fs::path path(filePath);
    const fs::path folder = path.parent_path();
    if (filePath.empty() || folder.empty() || !path.has_filename())
        throw std::runtime_error("Can't get directory from " + filePath);
    // The old file stays until the new one is complete: replacing, not deleting first, keeps the
    // player's progress through a failed or interrupted write.
    if (fs::exists(path))
        Engine::Log::Warning("File " + filePath + " exist and override");
    fs::create_directories(folder);
    // A save the player made a link (to keep it elsewhere) stays one: the file it leads to is replaced.
    Engine::ReplaceFileAtomically(path, data, Engine::LinkPolicy::FollowOwn);
}

void LoadFile(const std::string& filePath, const std::function<void(std::vector<std::uint8_t>)>& onComplete) {
    if (!fs::is_regular_file(filePath))
        throw std::runtime_error("File " + filePath + " not exist");
    onComplete(Engine::ReadFileBytes(filePath));
}

} // namespace Tessivar::Utils
