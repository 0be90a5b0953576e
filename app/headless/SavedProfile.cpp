#include "app/headless/SavedProfile.hpp"

#include "game/utils/files/FileStorage.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"

#include <exception>

namespace Headless {

std::shared_ptr<Tessivar::Profiles::PlayerProfile> ReadSavedProfile(const std::filesystem::path& file) {
    std::shared_ptr<Tessivar::Profiles::PlayerProfile> saved;
    try {
        Tessivar::Utils::LoadFile(file.string(), [&](std::vector<std::uint8_t> bytes) {
            saved = Tessivar::Utils::Deserialize<Tessivar::Profiles::PlayerProfile>(bytes, nullptr);
        });
    } catch (const std::exception&) {
        // No file, or one that cannot be opened: no profile, as for the game.
    }
    return saved;
}

} // namespace Headless
