#include "game/menu/UIMainMenu.hpp"

#include "action/managers/LoadingSceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/menu/LocalClock.hpp"
#include "game/menu/MenuObjects.hpp"
#include "game/menu/MenuTexts.hpp"
#include "game/menu/ProfileSave.hpp"

#include <string>

namespace Tessivar::MainMenu {

namespace {

using Configs::EElementType;

Common::DependencyContainer& Container() {
    return Common::DependencyContainer::Instance();
}

/// Adds a click handler that reaches `menu` only while it lives: a button may outlive the menu.
void OnClick(const Engine::Ref<Engine::Button>& button, UIMainMenu& menu, void (UIMainMenu::*action)()) {
    const Engine::Ref<UIMainMenu> self(menu);
    button->OnClick().AddListener([self, action] {
        if (UIMainMenu* live = self.Get())
            (live->*action)();
    });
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
    const Engine::TimeSpan elapsed = GetWorld().Service<LocalClock>().Now() - profile->helpTime;
    if (elapsed > helpTimeSpan) {
        timerSubstrate->SetActive(false);
    } else {
        timerSubstrate->SetActive(true);
        timeToHelp->SetText(TimerText(helpTimeSpan - elapsed));
    }
}

void UIMainMenu::Wire(UIElementItem& card) {
    const Engine::Ref<UIMainMenu> self(this);
    card.OnMerge.Clear();
    card.OnMerge += [self](EElementType type) {
        if (UIMainMenu* menu = self.Get())
            menu->Merge(type);
    };
    card.OnTarget.Clear();
    card.OnTarget += [self](bool isTarget) {
        if (UIMainMenu* menu = self.Get())
            menu->Target(isTarget);
    };
    card.OnClick.Clear();
    card.OnClick += [self](EElementType type) {
        if (UIMainMenu* menu = self.Get())
            menu->UpgradeElement(type);
    };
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
    elementalType->Type = type;
    eventSystem->SetEnabled(false);
    StartSequence(MergeDeffered());
}

Engine::Sequence UIMainMenu::MergeDeffered() {
    mergeSound->Play();
    SetListActive(targetEffect, false);
    elementalAnimator->CrossFade(MergeState, HeroTransition);
    SetListActive(premergeEffects, true);
    co_await Engine::Wait::Seconds(2);

    elementalMaterial->SwitchMaterial();
    SetListActive(mergeEffect, true);
    SetListActive(premergeEffects, false);
    co_await Engine::Wait::Seconds(1);

    elementalAnimator->CrossFade(StartState, HeroTransition);
    co_await Engine::Wait::Seconds(1);

    // Input stays off: the scene is left.
    Common::DependencyContainer& container = Container();
    const std::string scene = container.Config->Dungeons()
                                  .Dungeons()
                                  .at(static_cast<std::size_t>(container.PlayerProfile->dungeon))
                                  .Scene();
    // A failed write is logged; the player still goes to the fight the show promised.
    SaveProfile();
    TopDown::LoadingSceneManager::LoadScene(GetWorld(), scene, LoadingScene);
}

} // namespace Tessivar::MainMenu
