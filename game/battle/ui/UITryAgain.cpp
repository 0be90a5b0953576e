#include "game/battle/ui/UITryAgain.hpp"

#include "action/managers/GUIManager.hpp"
#include "action/managers/LevelManager.hpp"
#include "engine/core/World.hpp"
#include "game/battle/ui/BattleScreens.hpp"
#include "game/battle/ui/ScreenStep.hpp"

#include <stdexcept>

namespace Tessivar::Battle::UI {

void UITryAgain::OnCreate() {
    RunStep(*this, "The resurrect button",
            [this] { resurrectBtn->OnClick().AddListener(*this, [this] { Resurrect(); }); });
}

void UITryAgain::OnEnable() {
    if (wasResurrect) {
        ShowDefeat();
        return;
    }
    wasResurrect = true;
    RunStep(*this, "Opening the offer", [this] {
        fill->SetFillAmount(1);
        seconds->SetText(NumberText(time));
    });
    routine = StartSequence(CountDown());
}

Engine::Sequence UITryAgain::CountDown() {
    float left = time;
    for (;;) {
        co_await Engine::Wait::Seconds(TickSeconds);
        left -= TickSeconds;
        RunStep(*this, "The count-down", [this, left] {
            seconds->SetText(WholeText(left));
            // An offer authored without length has nothing left to show.
            fill->SetFillAmount(time > 0 ? left / time : 0.0f);
        });
        // Written so that a not-a-number length ends the offer too.
        if (!(left > 0)) {
            ShowDefeat();
            co_return;
        }
    }
}

void UITryAgain::Resurrect() {
    RunStep(*this, "Reviving the hero", [this] {
        TopDown::LevelManager* level = TopDown::LevelManager::Instance(GetWorld());
        TopDown::Character* hero = level ? level->Hero() : nullptr;
        if (!hero)
            throw std::logic_error("The level manager has no hero to revive");
        hero->RespawnAt(hero->Owner().transform, TopDown::FacingDirection::South);
    });
    StopSequence(routine);
    routine = {};
    Owner().SetActive(false);
}

void UITryAgain::ShowDefeat() {
    RunStep(*this, "Showing the defeat screen", [this] { losePanel->Owner().SetActive(true); });
    Owner().SetActive(false);
}

std::vector<TopDown::ScreenButton> UITryAgain::Buttons() const {
    return Only(resurrectBtn, "the second chance", TopDown::ScreenButton::OfferSeconds);
}

std::vector<Engine::Reflect::ContentRule> UITryAgain::ContentRules() {
    return {Engine::Reflect::Required("losePanel")};
}

std::vector<Engine::SetupProblem> UITryAgain::CheckSetup() const {
    return ShownByName(*this, TopDown::GUIManager::DeathScreen);
}

} // namespace Tessivar::Battle::UI
