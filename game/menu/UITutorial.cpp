#include "game/menu/UITutorial.hpp"

#include "engine/timer/TimerObservable.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/menu/MenuObjects.hpp"
#include "game/menu/ProfileSave.hpp"

#include <memory>

namespace Tessivar::MainMenu {

namespace {

using Configs::EElementType;

} // namespace

void UITutorial::OnStart() {
    const auto& profile = Common::DependencyContainer::Instance().PlayerProfile;
    if (!profile)
        return;
    if (profile->tutorial == 0 && profile->dungeon == 0) {
        Tutorial_Start();
    } else if (profile->tutorial == 1 && profile->dungeon == 0) {
        // Left during the laboratory part: the rest of it is skipped.
        Tutorial_LetsFight();
    } else if (profile->tutorial == 2 && profile->dungeon >= 1) {
        Tutorial_ReceivedFire();
        // Phase two is offered on this one visit only.
        Reach(3);
    }
}

void UITutorial::OnDestroy() {
    disposable.Clear();
}

void UITutorial::BeginStep() {
    disposable.Clear();
}

void UITutorial::Switch(const List& hidden, const List& shown) {
    SetListActive(hidden, false);
    SetListActive(shown, true);
}

void UITutorial::Reach(int stage) {
    const auto& profile = Common::DependencyContainer::Instance().PlayerProfile;
    if (!profile)
        return;
    profile->tutorial = stage;
    SaveProfile();
}

void UITutorial::HideOnMerge(List UITutorial::*list) {
    const Engine::Ref<UITutorial> self(this);
    const Engine::Ref<UIMainMenu> menu = mainMenu;
    auto subscription = std::make_shared<Engine::Subscription>();
    *subscription = mainMenu->OnMerge += [self, menu, subscription, list] {
        if (UIMainMenu* live = menu.Get())
            live->OnMerge -= *subscription;
        if (UITutorial* tutorial = self.Get())
            SetListActive(tutorial->*list, false);
    };
}

void UITutorial::Tutorial_Start() {
    BeginStep();
    Switch({}, tutorialStart);
}

void UITutorial::Tutorial_ClickOnFire() {
    BeginStep();
    Switch(tutorialStart, tutorialClickFire);
}

void UITutorial::Tutorial_WeakWater() {
    BeginStep();
    // The card list is not rebuilt after an upgrade made from here.
    upgradePanel->Init(EElementType::Fire, [] {});
    Switch(tutorialClickFire, tutorialWeakToWater);
}

void UITutorial::Tutorial_CloseUpgrade() {
    BeginStep();
    Switch(tutorialWeakToWater, tutorialCloseUpgrade);
}

void UITutorial::Tutorial_GoToLaboratory() {
    BeginStep();
    upgradePanel->Owner().SetActive(false);
    Switch(tutorialCloseUpgrade, tutorialGoTolaboratory);
}

void UITutorial::Tutorial_ClickFireLab() {
    BeginStep();
    mainMenu->OpenLaboratory();
    Switch(tutorialGoTolaboratory, tutorialClickFireLab);
}

void UITutorial::Tutorial_ClickIceLab() {
    BeginStep();
    mainMenu->UpgradeElement(EElementType::Fire);
    Switch(tutorialClickFireLab, tutorialClickIceLab);
    Reach(1);
}

void UITutorial::Tutorial_YourHaveWater() {
    BeginStep();
    SetListActive(tutorialClickIceLab, false);
    mainMenu->UpgradeElement(EElementType::Ice);
    const Engine::Ref<UITutorial> self(this);
    disposable.Add(Engine::Interval(GetWorld(), WaterDelay).First().Subscribe(*this, [self] {
        if (UITutorial* tutorial = self.Get())
            SetListActive(tutorial->tutorialYourHaveWater, true);
    }));
}

void UITutorial::Tutorial_CloseLab() {
    BeginStep();
    Switch(tutorialYourHaveWater, tutorialCloseLab);
}

void UITutorial::Tutorial_LetsFight() {
    BeginStep();
    mainMenu->CloseLaboratory();
    Switch(tutorialCloseLab, tutorialLetsFight);
    HideOnMerge(&UITutorial::tutorialLetsFight);
    Reach(2);
}

void UITutorial::Tutorial_ReceivedFire() {
    BeginStep();
    Switch({}, tutorialReceivedFire);
}

void UITutorial::Tutorial_UpgradeFire() {
    BeginStep();
    upgradePanel->Init(EElementType::Fire, [] {});
    Switch(tutorialReceivedFire, tutorialUpgradeFire);
}

void UITutorial::Tutorial_CloseUpgrade2() {
    BeginStep();
    upgradePanel->UpdateElement();
    Switch(tutorialUpgradeFire, tutorialCloseUpgrade2);
}

void UITutorial::Tutorial_LetsFight2() {
    BeginStep();
    upgradePanel->Owner().SetActive(false);
    Switch(tutorialCloseUpgrade2, tutorialLetsFight2);
    HideOnMerge(&UITutorial::tutorialLetsFight2);
    Reach(3);
}

} // namespace Tessivar::MainMenu
