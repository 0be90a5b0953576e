#include "game/battle/ui/UIPause.hpp"

#include "action/managers/FrameworkEvents.hpp"
#include "engine/core/World.hpp"
#include "game/battle/ui/MenuReturn.hpp"
#include "game/battle/ui/ScreenStep.hpp"

namespace Tessivar::Battle::UI {

void UIPause::OnCreate() {
    const Engine::Ref<UIPause> self(this);
    RunStep(*this, "The back button", [this, self] {
        backBtn->OnClick().AddListener([self] {
            if (UIPause* screen = self.Get())
                screen->StartSequence(screen->PauseButtonCo());
        });
    });
    RunStep(*this, "The exit button", [this, self] {
        exitBtn->OnClick().AddListener([self] {
            if (UIPause* screen = self.Get())
                ReturnToMenu(screen->GetWorld());
        });
    });
}

Engine::Sequence UIPause::PauseButtonCo() {
    co_await Engine::Wait::Frame();
    TopDown::FrameworkEvents::Trigger(GetWorld(), TopDown::FrameworkEventType::TogglePause);
}

} // namespace Tessivar::Battle::UI
