#include "app/commands/SaveShow.hpp"

#include "app/commands/ProfileJson.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/AtomicFile.hpp"
#include "game/data/DataTypes.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"

#include <filesystem>
#include <ostream>

namespace App {

int SaveShow(const std::optional<std::string>& file, std::ostream& out, std::ostream& err) {
    Tessivar::RegisterDataTypes();
    const std::string path = file ? *file : Tessivar::Common::DependencyContainer::SaveFilePath();
    if (!std::filesystem::is_regular_file(path)) {
        err << "elements: no save file at " << path << "\n";
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Engine::ReadFileBytes(path);
    } catch (const std::exception& e) {
        err << "elements: " << e.what() << "\n";
        return 1;
    }
    // The reader's own warning becomes the reason of the one line printed.
    Engine::CaptureLog log;
    std::shared_ptr<Tessivar::Profiles::PlayerProfile> profile;
    if (!Tessivar::Utils::TryDeserialize(bytes, profile) || !profile) {
        auto warnings = log.Messages(Engine::LogLevel::Warning);
        err << "elements: " << path << " is not a readable save file"
            << (warnings.empty() ? std::string(bytes.empty() ? ": it is empty" : "")
                                 : ": " + warnings.front())
            << "\n";
        return 1;
    }
    out << ProfileToJson(*profile).dump(2) << "\n";
    return 0;
}

} // namespace App
