#include "app/commands/SaveShow.hpp"

#include "app/commands/ProfileJson.hpp"
#include "engine/system/Folders.hpp"
#include "game/data/DataTypes.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/SaveService.hpp"

#include <exception>
#include <filesystem>
#include <ostream>

namespace App {

namespace {

using Tessivar::Profiles::SaveStatus;

// The data folder's save, found without making the folder: showing must change nothing.
std::filesystem::path DefaultSaveFile() {
    return Engine::Folders::ChosenDataPath() /
           (std::string(Tessivar::Common::DependencyContainer::SaveFileName) + ".dat");
}

} // namespace

int SaveShow(const std::optional<std::string>& file, std::ostream& out, std::ostream& err) {
    try {
        Tessivar::RegisterDataTypes();
        const std::filesystem::path path = file ? std::filesystem::path(*file) : DefaultSaveFile();
        const Tessivar::Profiles::SaveRead read = Tessivar::Profiles::SaveService(path).Read();
        switch (read.status) {
        case SaveStatus::Read:
            out << ProfileToJson(*read.profile).dump(2) << "\n";
            return 0;
        case SaveStatus::Missing:
            err << "elements: no save file at " << path.string() << "\n";
            return 1;
        case SaveStatus::Empty:
            err << "elements: " << path.string() << " is not a readable save file: it is empty\n";
            return 1;
        case SaveStatus::Damaged:
            err << "elements: " << path.string() << " is not a readable save file: " << read.reason << "\n";
            return 1;
        case SaveStatus::Unreadable:
            err << "elements: " << read.reason << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        // No home folder to find the data folder in, or anything else the system refuses.
        err << "elements: " << e.what() << "\n";
    }
    return 1;
}

} // namespace App
