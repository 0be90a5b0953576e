#include "game/battle/ui/UILose.hpp"

#include "game/analytics/AnalyticsHelper.hpp"
#include "game/battle/ui/BattleScreens.hpp"
#include "game/battle/ui/ScreenStep.hpp"

namespace Tessivar::Battle::UI {

void UILose::OnStart() {
    RunStep(*this, "Stopping the battle music", [this] { battleMusic->Stop(); });
    RunStep(*this, "The level fail event",
            [] { Analytics::AnalyticsHelper::FailLevel(CurrentProfile().dungeon); });
    RunStep(*this, "The continue button",
            [this] { continueBtn->OnClick().AddListener(*this, [this] { ReturnToMenu(GetWorld()); }); });
    SaveProfile(*this);
}

std::vector<TopDown::ScreenButton> UILose::Buttons() const {
    return Only(continueBtn, "continue on the defeat screen", TopDown::ScreenButton::ResultSeconds);
}

} // namespace Tessivar::Battle::UI
