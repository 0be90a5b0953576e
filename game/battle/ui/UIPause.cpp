#include "game/battle/ui/UIPause.hpp"

#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/GUIManager.hpp"
#include "engine/core/World.hpp"
#include "game/battle/ui/BattleScreens.hpp"
#include "game/battle/ui/ScreenStep.hpp"

namespace Tessivar::Battle::UI {

void UIPause::OnCreate() {
    RunStep(*this, "The back button",
            [this] { backBtn->OnClick().AddListener(*this, [this] { StartSequence(PauseButtonCo()); }); });
    RunStep(*this, "The exit button",
            [this] { exitBtn->OnClick().AddListener(*this, [this] { ReturnToMenu(GetWorld()); }); });
}

Engine::Sequence UIPause::PauseButtonCo() {
    co_await Engine::Wait::Frame();
    TopDown::FrameworkEvents::Trigger(GetWorld(), TopDown::FrameworkEventType::TogglePause);
}

std::vector<TopDown::ScreenButton> UIPause::Buttons() const {
    return Only(backBtn, "back on the pause screen", TopDown::ScreenButton::OfferSeconds);
}

std::vector<Engine::SetupProblem> UIPause::CheckSetup() const {
    return ShownByName(*this, TopDown::GUIManager::PauseScreen);
}

} // namespace Tessivar::Battle::UI
