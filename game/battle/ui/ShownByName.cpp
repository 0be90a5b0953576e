#include "game/battle/ui/ShownByName.hpp"

#include "action/managers/GUIManager.hpp"
#include "engine/core/World.hpp"

#include <fmt/format.h>

namespace Tessivar::Battle::UI {

std::vector<Engine::SetupProblem> ShownByName(const Engine::Component& screen, const char* name) {
    const auto* gui = screen.GetWorld().FindObjectOfType<TopDown::GUIManager>(Engine::Include::Inactive);
    if (gui && gui->Screen(name) == &screen.Owner())
        return {};
    return {{"", "",
             fmt::format("the GUI manager does not show this screen as '{}', so it never appears", name)}};
}

} // namespace Tessivar::Battle::UI
