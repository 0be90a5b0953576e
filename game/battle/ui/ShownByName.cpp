#include "game/battle/ui/ShownByName.hpp"

#include "action/managers/GUIManager.hpp"
#include "engine/core/World.hpp"

#include <fmt/format.h>

namespace Tessivar::Battle::UI {

std::vector<Engine::SetupProblem> ShownByName(const Engine::Component& screen, const char* name) {
    const auto* gui = screen.GetWorld().FindObjectOfType<TopDown::GUIManager>(Engine::Include::Inactive);
    // Without a GUI manager or a screen of the name at all, the level manager or the GUI manager says so.
    if (!gui || !gui->Screen(name) || gui->Screen(name) == &screen.Owner())
        return {};
    return {{"", "",
             fmt::format("the GUI manager shows another screen as '{}', so this one never appears", name)}};
}

} // namespace Tessivar::Battle::UI
