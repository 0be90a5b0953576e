#include "game/battle/ui/UILoadingProgress.hpp"

#include "game/battle/ui/BattleScreens.hpp"
#include "game/battle/ui/ScreenStep.hpp"

namespace Tessivar::Battle::UI {

void UILoadingProgress::OnStart() {
    StartSequence(Progress());
}

Engine::Sequence UILoadingProgress::Progress() {
    float percent = 0;
    while (percent < 100) {
        co_await Engine::Wait::Seconds(StepSeconds);
        percent += StepPercent;
        RunStep(*this, "The loading bar", [this, percent] {
            percentTxt->SetText(PercentText(percent));
            fill->SetFillAmount(percent / 100);
        });
    }
}

} // namespace Tessivar::Battle::UI
