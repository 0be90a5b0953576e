#include "game/menu/ProfileSave.hpp"

#include "engine/core/Log.hpp"
#include "game/data/DependencyContainer.hpp"

#include <exception>
#include <string>

namespace Tessivar::MainMenu {

bool SaveProfile() {
    try {
        Common::DependencyContainer::Instance().Save();
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("The profile could not be saved: ") + e.what());
        return false;
    }
}

} // namespace Tessivar::MainMenu
