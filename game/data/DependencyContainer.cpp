#include "game/data/DependencyContainer.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "game/data/SaveService.hpp"
#include "game/utils/files/FileStorage.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"

#include <stdexcept>

namespace Tessivar::Common {

std::string DependencyContainer::SaveFilePath() {
    return Utils::MakePersistentFilePath(SaveFileName);
}

void DependencyContainer::OnCreate() {
    // Told with the scene it is authored in, before it moves to the scene that outlives loads.
    const std::string noConfig = Config ? "" : Engine::Lifecycle::DescribeFailure(
        "OnCreate", this, "the field Config is empty; the game has no configuration to play");
    SingletonComponent::OnCreate();
    // A copy that just destroyed itself stops here: the first container keeps the run's profile.
    if (!IsKept())
        return;
    if (!Config)
        Engine::Log::Error(noConfig);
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
    saveProblem.clear();
    try {
        Profiles::SaveLoad loaded = Profiles::SaveService(SaveFilePath()).Load(Config.get());
        PlayerProfile = std::move(loaded.profile);
        saveProblem = std::move(loaded.blocked);
    } catch (const std::exception& error) {
        // No data folder to read from (it cannot be made, or is a file): nothing may be written there.
        saveProblem = std::string("Progress is not saved in this run: ") + error.what();
        Engine::Log::Warning(saveProblem);
    }
}

void DependencyContainer::Save() {
    if (!saveProblem.empty()) {
        ++failedSaves;
        Engine::Log::Warning(saveProblem);
        return;
    }
    try {
        Profiles::SaveService(SaveFilePath()).Write(PlayerProfile);
    } catch (...) {
        ++failedSaves;
        throw;
    }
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
