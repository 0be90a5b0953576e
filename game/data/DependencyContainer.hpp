#pragma once

#include "game/data/ConfigData.hpp"
#include "game/data/ElementTypes.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/objects/SingletonComponent.hpp"

#include <boost/describe/class.hpp>
#include <memory>
#include <string>

namespace Tessivar::Common {

/// The game container: the configuration, the player's profile and the element equipped for the next
/// dungeon, kept across scene loads. Reached only through `DependencyContainer::Instance()`.
class DependencyContainer : public Utils::SingletonComponent<DependencyContainer> {
public:
    static constexpr const char* SaveFileName = "save";

    /// The element the hero carries into the next dungeon; not saved.
    Configs::EElementType ElementalType = Configs::EElementType::Air;
    /// The configuration, authored in the scene.
    std::shared_ptr<const Configs::ConfigData> Config;
    /// The current profile, made or loaded once per run and changed in place by the screens.
    std::shared_ptr<Profiles::PlayerProfile> PlayerProfile;
    /// The install-attribution service's key for this game, authored with the configuration.
    std::string attributionApiKey;

    /// The current dungeon's enemy element; throws std::out_of_range for a dungeon outside the table.
    Configs::EElementType LevelType() const;
    /// Writes the profile to the save file at once; a failure passes on to the caller. While saving is
    /// blocked (see `SaveProblem`) nothing is written and a warning says so. Either way the save counts as
    /// failed.
    void Save();
    /// Reads the save file into `PlayerProfile` through the save service; a missing, empty or damaged file
    /// leaves it empty, a file that cannot be read (or kept aside) blocks saving.
    void Load();
    /// Why this run does not save, in one line for the player; empty while it saves.
    const std::string& SaveProblem() const { return saveProblem; }
    /// The save points of this run that wrote nothing.
    int FailedSaves() const { return failedSaves; }
    void ConnectAttribution();

    /// The save file: "save.dat" in the persistent data folder.
    static std::string SaveFilePath();

protected:
    void OnCreate() override;
    void OnAppPause(bool paused) override;

private:
    std::string saveProblem;
    int failedSaves = 0;

    BOOST_DESCRIBE_CLASS(DependencyContainer, (), (ElementalType, Config, attributionApiKey), (), ())
};

} // namespace Tessivar::Common
