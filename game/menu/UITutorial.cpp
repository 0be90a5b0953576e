#include "game/menu/UITutorial.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/timer/TimerObservable.hpp"
#include "engine/ui/ButtonsCalling.hpp"
#include "game/data/ConfigAsset.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/menu/MenuInput.hpp"
#include "game/menu/MenuObjects.hpp"
#include "game/menu/ProfileSave.hpp"
#include "game/menu/Recipes.hpp"

#include <algorithm>
#include <fmt/format.h>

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

void UITutorial::RunStep(std::string_view step, const std::function<void()>& actions) {
    RunWithInputOff(*this, step, [this, &actions] {
        disposable.Clear();
        actions();
    });
}

std::function<void()> UITutorial::CardRefresh() const {
    return [menu = mainMenu] {
        if (UIMainMenu* live = menu.Get())
            live->RefreshElements();
    };
}

bool UITutorial::HoldsLaboratoryIngredients() {
    const auto& profile = Common::DependencyContainer::Instance().PlayerProfile;
    return profile && profile->GetElement(EElementType::Fire)->count >= 1 &&
           profile->GetElement(EElementType::Ice)->count >= 1;
}

void UITutorial::Switch(const List& hidden, const List& shown) {
    SetListActive(hidden, false);
    SetListActive(shown, true);
}

void UITutorial::SwitchToControls(const List& hidden, const List& shown, std::string_view field,
                                  void (UITutorial::*next)()) {
    Switch(hidden, shown);
    std::vector<Engine::GameObject*> roots;
    for (const auto& object : shown)
        roots.push_back(object.Get());
    if (!Engine::ButtonsCalling(*this, roots, Engine::Pressable::Any).empty())
        return;
    Engine::Log::Error(Engine::Lifecycle::DescribeFailure(
        "The step's list", this,
        fmt::format("the field {} shows no control that calls the tutorial; it went on to the next step",
                    field)));
    (this->*next)();
}

void UITutorial::Reach(int stage) {
    const auto& profile = Common::DependencyContainer::Instance().PlayerProfile;
    if (!profile)
        return;
    profile->tutorial = stage;
    SaveProfile();
}

void UITutorial::HideOnMerge(List UITutorial::*list) {
    mainMenu->OnMerge.SubscribeOnce(*this, [this, list] { SetListActive(this->*list, false); });
}

void UITutorial::Tutorial_Start() {
    RunStep("Tutorial_Start", [this] {
        SwitchToControls({}, tutorialStart, "tutorialStart", &UITutorial::Tutorial_ClickOnFire);
    });
}

void UITutorial::Tutorial_ClickOnFire() {
    RunStep("Tutorial_ClickOnFire", [this] {
        SwitchToControls(tutorialStart, tutorialClickFire, "tutorialClickFire",
                         &UITutorial::Tutorial_WeakWater);
    });
}

void UITutorial::Tutorial_WeakWater() {
    RunStep("Tutorial_WeakWater", [this] {
        upgradePanel->Init(EElementType::Fire, CardRefresh());
        SwitchToControls(tutorialClickFire, tutorialWeakToWater, "tutorialWeakToWater",
                         &UITutorial::Tutorial_CloseUpgrade);
    });
}

void UITutorial::Tutorial_CloseUpgrade() {
    RunStep("Tutorial_CloseUpgrade", [this] {
        SwitchToControls(tutorialWeakToWater, tutorialCloseUpgrade, "tutorialCloseUpgrade",
                         &UITutorial::Tutorial_GoToLaboratory);
    });
}

void UITutorial::Tutorial_GoToLaboratory() {
    RunStep("Tutorial_GoToLaboratory", [this] {
        upgradePanel->Owner().SetActive(false);
        SwitchToControls(tutorialCloseUpgrade, tutorialGoTolaboratory, "tutorialGoTolaboratory",
                         &UITutorial::Tutorial_ClickFireLab);
    });
}

void UITutorial::Tutorial_ClickFireLab() {
    RunStep("Tutorial_ClickFireLab", [this] {
        mainMenu->OpenLaboratory();
        SwitchToControls(tutorialGoTolaboratory, tutorialClickFireLab, "tutorialClickFireLab",
                         &UITutorial::Tutorial_ClickIceLab);
    });
}

void UITutorial::Tutorial_ClickIceLab() {
    RunStep("Tutorial_ClickIceLab", [this] {
        if (!HoldsLaboratoryIngredients()) {
            // Crafted away before the tutorial got here: the laboratory part is skipped, as for a player who
            // left during it, so that no count goes below what the player holds.
            SetListActive(tutorialClickFireLab, false);
            Tutorial_LetsFight();
            return;
        }
        mainMenu->UpgradeElement(EElementType::Fire);
        SwitchToControls(tutorialClickFireLab, tutorialClickIceLab, "tutorialClickIceLab",
                         &UITutorial::Tutorial_YourHaveWater);
        Reach(1);
    });
}

void UITutorial::Tutorial_YourHaveWater() {
    RunStep("Tutorial_YourHaveWater", [this] {
        SetListActive(tutorialClickIceLab, false);
        mainMenu->UpgradeElement(EElementType::Ice);
        disposable.Add(Engine::Interval(GetWorld(), WaterDelay).First().Subscribe(*this, [this] {
            SwitchToControls({}, tutorialYourHaveWater, "tutorialYourHaveWater",
                             &UITutorial::Tutorial_CloseLab);
        }));
    });
}

void UITutorial::Tutorial_CloseLab() {
    RunStep("Tutorial_CloseLab", [this] {
        SwitchToControls(tutorialYourHaveWater, tutorialCloseLab, "tutorialCloseLab",
                         &UITutorial::Tutorial_LetsFight);
    });
}

void UITutorial::Tutorial_LetsFight() {
    RunStep("Tutorial_LetsFight", [this] {
        mainMenu->CloseLaboratory();
        Switch(tutorialCloseLab, tutorialLetsFight);
        HideOnMerge(&UITutorial::tutorialLetsFight);
        Reach(2);
    });
}

void UITutorial::Tutorial_ReceivedFire() {
    RunStep("Tutorial_ReceivedFire", [this] {
        SwitchToControls({}, tutorialReceivedFire, "tutorialReceivedFire", &UITutorial::Tutorial_UpgradeFire);
    });
}

void UITutorial::Tutorial_UpgradeFire() {
    RunStep("Tutorial_UpgradeFire", [this] {
        upgradePanel->Init(EElementType::Fire, CardRefresh());
        SwitchToControls(tutorialReceivedFire, tutorialUpgradeFire, "tutorialUpgradeFire",
                         &UITutorial::Tutorial_CloseUpgrade2);
    });
}

void UITutorial::Tutorial_CloseUpgrade2() {
    RunStep("Tutorial_CloseUpgrade2", [this] {
        upgradePanel->UpdateElement();
        SwitchToControls(tutorialUpgradeFire, tutorialCloseUpgrade2, "tutorialCloseUpgrade2",
                         &UITutorial::Tutorial_LetsFight2);
    });
}

void UITutorial::Tutorial_LetsFight2() {
    RunStep("Tutorial_LetsFight2", [this] {
        upgradePanel->Owner().SetActive(false);
        Switch(tutorialCloseUpgrade2, tutorialLetsFight2);
        HideOnMerge(&UITutorial::tutorialLetsFight2);
        Reach(3);
    });
}

std::vector<Engine::Reflect::ContentRule> UITutorial::ContentRules() {
    return {Engine::Reflect::Required("upgradePanel"), Engine::Reflect::Required("mainMenu")};
}

std::vector<Engine::SetupProblem> UITutorial::CheckSetup() const {
    const auto& config = Common::DependencyContainer::Instance().Config;
    if (!config)
        return {{"", "", "the scene has no configuration for the tutorial to read"}};
    std::vector<Engine::SetupProblem> problems;
    auto problem = [&](std::string path, std::string message) {
        problems.push_back({Configs::ConfigAssetFile, std::move(path), std::move(message)});
    };
    const auto& rows = config->Elements().Elements();
    for (EElementType card : {EElementType::Fire, EElementType::Ice}) {
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Type() == card; });
        const std::string name = card == EElementType::Fire ? "Fire" : "Ice";
        if (row == rows.end())
            problem("/elements/elements",
                    "has no " + name + " row, and the tutorial's experiment uses " + name);
        else if (row->StartedCount() < 1)
            problem(fmt::format("/elements/elements/{}/startedCount", row - rows.begin()),
                    "the player starts with no " + name + " card, which the tutorial's experiment uses");
    }
    if (ExperimentResult(config->Elements(), EElementType::Fire, EElementType::Ice) != EElementType::Water)
        problem("/elements/elements",
                "no recipe makes Water of Fire and Ice, as the tutorial's experiment shows");

    const auto& dungeons = config->Dungeons().Dungeons();
    if (dungeons.empty())
        return problems; // the table check reports an empty dungeon table
    const auto& rewards = dungeons.front().ElementRewards();
    if (std::none_of(rewards.begin(), rewards.end(),
                     [](const auto& r) { return r.type == EElementType::Fire; }))
        problem("/dungeons/dungeons/0/elementRewards",
                "the first dungeon pays no Fire card, which the tutorial's second part welcomes");
    const std::int64_t coins = static_cast<std::int64_t>(config->StartedCoins()) + dungeons.front().Coins();
    const std::int32_t cost = config->Levels().GetLevel(0).CostUpgrade();
    if (cost > coins)
        problem(
            "/levels/levels/0/costUpgrade",
            fmt::format("the tutorial's forced upgrade of Fire costs {} coins, more than the {} the player "
                        "has after the first dungeon",
                        cost, coins));
    return problems;
}

} // namespace Tessivar::MainMenu
