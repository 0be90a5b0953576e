#include "game/menu/UIMainMenu.hpp"

#include "action/managers/LoadingSceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/battle/ui/ScreenStep.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/menu/HelpGift.hpp"
#include "game/menu/LocalClock.hpp"
#include "game/menu/MenuInput.hpp"
#include "game/menu/MenuObjects.hpp"
#include "game/menu/MenuTexts.hpp"
#include "game/menu/ProfileSave.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tessivar::MainMenu {

namespace {

using Configs::EElementType;

Common::DependencyContainer& Container() {
    return Common::DependencyContainer::Instance();
}

void OnClick(const Engine::Ref<Engine::Button>& button, UIMainMenu& menu, void (UIMainMenu::*action)()) {
    button->OnClick().AddListener(menu, [&menu, action] { (menu.*action)(); });
}

} // namespace

void UIMainMenu::OnCreate() {
    OnClick(laboratoryOpenBtn, *this, &UIMainMenu::OpenLaboratory);
    OnClick(laboratoryCloseBtn, *this, &UIMainMenu::CloseLaboratory);
    OnClick(helpBtn, *this, &UIMainMenu::Help);
    OnClick(revertLab, *this, &UIMainMenu::RevertLaboratory);
}

void UIMainMenu::OnStart() {
    const Common::DependencyContainer& container = Container();
    if (container.PlayerProfile && container.Config) {
        const Profiles::PlayerProfile& profile = *container.PlayerProfile;
        accountLevel->SetText(LevelText(profile.accountLevel));
        const auto& dungeons = container.Config->Dungeons().Dungeons();
        if (profile.dungeon >= 0 && static_cast<std::size_t>(profile.dungeon) < dungeons.size()) {
            const EElementType enemy = dungeons[static_cast<std::size_t>(profile.dungeon)].EnemyType();
            nextEnemyElement->SetSprite(container.Config->Elements().GetElement(enemy).Icon());
        } else {
            // The victory screen keeps the index inside the table; a damaged save must not cost the cards.
            Engine::Log::Warning("The current dungeon " + std::to_string(profile.dungeon) +
                                 " is not in the dungeon table");
        }
    }
    tutorialItem->Init(EElementType::Water);
    Wire(*tutorialItem);
    tutorialItem2->Init(EElementType::Fire);
    Wire(*tutorialItem2);
    RefreshElements();
}

void UIMainMenu::OnUpdate() {
    const auto& profile = Container().PlayerProfile;
    if (!profile)
        return;
    coins->SetText(std::to_string(profile->coins));
    const Engine::DateTime now = GetWorld().Service<LocalClock>().Now();
    HelpTimeNotAfter(*profile, now);
    const Engine::TimeSpan elapsed = now - profile->helpTime;
    if (elapsed > helpTimeSpan) {
        timerSubstrate->SetActive(false);
    } else {
        timerSubstrate->SetActive(true);
        timeToHelp->SetText(TimerText(helpTimeSpan - elapsed));
    }
}

void UIMainMenu::Wire(UIElementItem& card) {
    card.OnMerge.Subscribe(*this, [this](EElementType type) { Merge(type); });
    card.OnTarget.Subscribe(*this, [this](bool isTarget) { Target(isTarget); });
    card.OnClick.Subscribe(*this, [this](EElementType type) { UpgradeElement(type); });
}

void UIMainMenu::RefreshElements() {
    for (const Engine::Ref<UIElementItem>& item : elementItems)
        if (UIElementItem* card = item.Get())
            GetWorld().Destroy(card->Owner());
    elementItems.clear();
    const auto& profile = Container().PlayerProfile;
    if (!profile)
        return;
    for (const auto& entry : profile->elements) {
        if (!entry || entry->count < 1)
            continue;
        UIElementItem& card = GetWorld().Instantiate(*elementPrefab, {.parent = &elementsContainer->Owner()});
        card.Init(entry->type);
        Wire(card);
        // Cards rebuilt while the laboratory stays open are locked like the ones it found when it opened.
        if (isLaboratory)
            card.EnableDrag(false);
        elementItems.emplace_back(card);
    }
    if (elementItems.empty())
        Help();
}

void UIMainMenu::UpgradeElement(EElementType type) {
    if (isLaboratory) {
        ChooseIngredient(type);
        return;
    }
    const Engine::Ref<UIMainMenu> self(this);
    upgradePanel->Init(type, [self] {
        if (UIMainMenu* menu = self.Get())
            menu->RefreshElements();
    });
}

void UIMainMenu::Target(bool isTarget) {
    elementalAnimator->CrossFade(isTarget ? TargetState : IdleState, HeroTransition);
    SetListActive(targetEffect, isTarget);
}

void UIMainMenu::Merge(EElementType type) {
    OnMerge.Invoke();
    Container().ElementalType = type;
    TintEffects(premergeEffects, type);
    TintEffects(mergeEffect, type);
    Battle::UI::RunStep(*this, "Equipping the hero model", [this, type] { elementalType->Type = type; });
    StartSequence(MergeDeffered());
}

Engine::Sequence UIMainMenu::MergeDeffered() {
    // Held until the scene is left; a show that stops on the way gives the menu its input back.
    const Engine::Guard inputOff = MenuInputOff(*this, eventSystem);
    Battle::UI::RunStep(*this, "The merge sound", [this] { mergeSound->Play(); });
    SetListActive(targetEffect, false);
    Battle::UI::RunStep(*this, "The hero's merge",
                        [this] { elementalAnimator->CrossFade(MergeState, HeroTransition); });
    SetListActive(premergeEffects, true);
    co_await Engine::Wait::Seconds(2);

    Battle::UI::RunStep(*this, "The hero's new look", [this] { elementalMaterial->SwitchMaterial(); });
    SetListActive(mergeEffect, true);
    SetListActive(premergeEffects, false);
    co_await Engine::Wait::Seconds(1);

    Battle::UI::RunStep(*this, "The hero's start",
                        [this] { elementalAnimator->CrossFade(StartState, HeroTransition); });
    co_await Engine::Wait::Seconds(1);

    const std::string scene = CurrentDungeonScene();
    // A failed write is logged; the player still goes to the fight the show promised.
    SaveProfile();
    TopDown::LoadingSceneManager::LoadScene(GetWorld(), scene, LoadingScene);
    // Input stays off while the scene is left; should the load fail, the menu goes on with it back.
    co_await Engine::Wait::Frame();
}

std::string UIMainMenu::CurrentDungeonScene() {
    Common::DependencyContainer& container = Container();
    const auto& rows = container.Config->Dungeons().Dungeons();
    if (rows.empty())
        throw std::logic_error("The dungeon table is empty: there is no dungeon to enter");
    const std::int32_t index = container.PlayerProfile->dungeon;
    if (index >= 0 && static_cast<std::size_t>(index) < rows.size())
        return rows[static_cast<std::size_t>(index)].Scene();
    // As after a content update that dropped dungeons: the saved index points past the table.
    Engine::Log::Warning("The current dungeon " + std::to_string(index) +
                         " is not in the dungeon table; the first dungeon is entered");
    return rows.front().Scene();
}

std::vector<Engine::Reflect::ContentRule> UIMainMenu::ContentRules() {
    // Every one of them is used without a test for its absence.
    std::vector<Engine::Reflect::ContentRule> rules;
    for (const char* field : {"creationPanel",
                              "laboratory",
                              "upgradePanel",
                              "laboratoryModel",
                              "elementalModel",
                              "laboratoryOpenBtn",
                              "laboratoryCloseBtn",
                              "lobbyModel",
                              "accountLevel",
                              "coins",
                              "nextEnemyElement",
                              "elementalMaterial",
                              "elementalAnimator",
                              "elementalType",
                              "elementsContainer",
                              "elementPrefab",
                              "helpBtn",
                              "labElementLeft",
                              "labElementRight",
                              "labElementResult",
                              "helpElementResult",
                              "laboratoryLight",
                              "revertLab",
                              "eventSystem",
                              "mergeSound",
                              "experimentSound",
                              "timeToHelp",
                              "timerSubstrate",
                              "tutorialItem",
                              "tutorialItem2"})
        rules.push_back(Engine::Reflect::Required(field));
    return rules;
}

} // namespace Tessivar::MainMenu
