#include "game/data/DependencyContainer.hpp"

#include "engine/core/Log.hpp"
#include "engine/system/AtomicFile.hpp"
#include "game/utils/files/FileStorage.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"

#include <stdexcept>

namespace Tessivar::Common {

std::string DependencyContainer::SaveFilePath() {
    return Utils::MakePersistentFilePath(SaveFileName);
}

void DependencyContainer::OnCreate() {
    SingletonComponent::OnCreate();
    // A copy that just destroyed itself stops here: the first container keeps the run's profile.
    if (!IsKept())
        return;
    PlayerProfile.reset();
    Load();
    if (!PlayerProfile) {
        PlayerProfile = std::make_shared<Profiles::PlayerProfile>();
        PlayerProfile->helpTime = Engine::DateTime::Now();
        if (!Config)
            return;
        for (const auto& row : Config->Elements().Elements())
            if (row.StartedCount() > 0)
                PlayerProfile->AddElement(row.Type(), row.StartedCount());
        PlayerProfile->coins = Config->StartedCoins();
    }
    Sdk::Analytics::Initialize();
}

void DependencyContainer::Load() {
    const std::string path = SaveFilePath();
    try {
        Utils::LoadFile(path, [&](std::vector<std::uint8_t> bytes) {
            if (bytes.empty())
                return;
            PlayerProfile = Utils::Deserialize<Profiles::PlayerProfile>(bytes, nullptr);
            if (!PlayerProfile) {
                // The next save would replace the only copy of that progress: keep it beside the file.
                const std::string kept = path + ".bad";
                Engine::ReplaceFileAtomically(kept, bytes);
                Engine::Log::Warning("The save file could not be read; it was kept as " + kept);
            }
        });
    } catch (const std::exception&) {
        // No save file (or none readable): the caller builds a new profile.
    }
}

void DependencyContainer::Save() {
    if (!PlayerProfile)
        throw std::logic_error("There is no profile to save");
    std::vector<std::uint8_t> bytes = Utils::SerializeToBytes(PlayerProfile);
    // An empty stream would read back as "no progress": never write one over a save.
    if (bytes.empty())
        throw std::runtime_error("The profile could not be serialised; the save file was left as it was");
    Utils::SaveFile(SaveFilePath(), bytes);
}

Configs::EElementType DependencyContainer::LevelType() const {
    if (!Config)
        throw std::logic_error("The container has no configuration");
    return Config->Dungeons().Dungeons().at(static_cast<std::size_t>(PlayerProfile->dungeon)).enemyType;
}

void DependencyContainer::ConnectAttribution() {
    Sdk::Attribution::Instance(attributionApiKey).Connect();
}

void DependencyContainer::OnAppPause(bool paused) {
    if (!paused)
        ConnectAttribution();
}

} // namespace Tessivar::Common
