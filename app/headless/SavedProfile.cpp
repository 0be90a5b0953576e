#include "app/headless/SavedProfile.hpp"

#include "game/data/SaveService.hpp"

namespace Headless {

std::shared_ptr<Tessivar::Profiles::PlayerProfile> ReadSavedProfile(const std::filesystem::path& file) {
    return Tessivar::Profiles::SaveService(file).Read().profile;
}

} // namespace Headless
