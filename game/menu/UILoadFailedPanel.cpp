#include "game/menu/UILoadFailedPanel.hpp"

#include "action/managers/LoadingSceneManager.hpp"
#include "engine/core/World.hpp"

namespace Tessivar::MainMenu {

void UILoadFailedPanel::OnStart() {
    const auto* loader = GetWorld().FindService<TopDown::LoadingSceneManager>();
    panel->SetActive(loader && !loader->FailedTarget().empty());
}

void UILoadFailedPanel::Close() {
    panel->SetActive(false);
}

std::vector<Engine::Reflect::ContentRule> UILoadFailedPanel::ContentRules() {
    return {Engine::Reflect::Required("panel")};
}

} // namespace Tessivar::MainMenu
