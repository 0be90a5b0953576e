#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "engine/timer/CompositeSubscription.hpp"
#include "game/menu/UIMainMenu.hpp"
#include "game/menu/UIUpgradePanel.hpp"

#include <boost/describe.hpp>
#include <functional>
#include <string_view>
#include <vector>

namespace Tessivar::MainMenu {

/// The first-run tutorial of the menu: a chain of fourteen steps in two phases, each hiding the list of
/// scene objects the step before showed, showing its own and driving the menu, the laboratory or the
/// upgrade panel. The authored controls inside the lists call the steps; how far the player came is the
/// profile's `tutorial`, saved at fixed steps.
class UITutorial : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// What the steps take for granted of the tables: Fire and Ice cards at the start, an experiment of
    /// the two that makes Water, a first dungeon that pays Fire, and coins enough for the forced upgrade.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// Step 1: the greeting.
    void Tutorial_Start();
    /// Step 2: points at the Fire card.
    void Tutorial_ClickOnFire();
    /// Step 3: opens the upgrade panel of Fire.
    void Tutorial_WeakWater();
    /// Step 4: points at the panel's close button.
    void Tutorial_CloseUpgrade();
    /// Step 5: closes the panel and points at the laboratory.
    void Tutorial_GoToLaboratory();
    /// Step 6: opens the laboratory.
    void Tutorial_ClickFireLab();
    /// Step 7: puts Fire into the first slot; saves stage 1. Without a Fire and an Ice card it goes to
    /// step 10.
    void Tutorial_ClickIceLab();
    /// Step 8: puts Ice into the second slot, which starts the experiment; its list shows 5 s later.
    void Tutorial_YourHaveWater();
    /// Step 9: points at the laboratory's close button.
    void Tutorial_CloseLab();
    /// Step 10: closes the laboratory and sends the player to fight; saves stage 2.
    void Tutorial_LetsFight();
    /// Step 11: phase two's greeting after the first victory.
    void Tutorial_ReceivedFire();
    /// Step 12: opens the upgrade panel of Fire.
    void Tutorial_UpgradeFire();
    /// Step 13: upgrades Fire through the panel.
    void Tutorial_CloseUpgrade2();
    /// Step 14: closes the panel and sends the player to fight; saves stage 3.
    void Tutorial_LetsFight2();

    /// The seconds from the start of the experiment in step 8 to its list.
    static constexpr float WaterDelay = 5.0f;

protected:
    /// The opening check: chooses where the tutorial stands from the profile.
    void OnStart() override;

private:
    using List = std::vector<Engine::Ref<Engine::GameObject>>;

    /// Runs a step's actions with the menu's input off: a pending step-8 timer goes first, and a failure
    /// is logged once and gives input back.
    void RunStep(std::string_view step, const std::function<void()>& actions);
    /// The refresh callback of the upgrades opened here: the menu's cards show the new level at once.
    std::function<void()> CardRefresh() const;
    /// Whether the player holds the Fire and the Ice that the laboratory steps put into the slots.
    static bool HoldsLaboratoryIngredients();
    /// Hides `hidden` and shows `shown`.
    static void Switch(const List& hidden, const List& shown);
    /// The `Switch` of a step whose list waits for a tap on one of its controls, the field `field`: a
    /// list that shows no control calling the tutorial (as after a content edit) is logged once, and the
    /// tutorial goes on to `next`, so that the player is never left with nothing to tap.
    void SwitchToControls(const List& hidden, const List& shown, std::string_view field,
                          void (UITutorial::*next)());
    /// Stores the stage reached and saves.
    static void Reach(int stage);
    /// Hides `list` at the next merge, once (the `Hide` handler of steps 10 and 14).
    void HideOnMerge(List UITutorial::*list);

    // Authored.
    Engine::Ref<UIUpgradePanel> upgradePanel;
    Engine::Ref<UIMainMenu> mainMenu;
    List tutorialStart;
    List tutorialClickFire;
    List tutorialWeakToWater;
    List tutorialCloseUpgrade;
    List tutorialGoTolaboratory;
    List tutorialClickFireLab;
    List tutorialClickIceLab;
    List tutorialYourHaveWater;
    List tutorialCloseLab;
    List tutorialLetsFight;
    List tutorialReceivedFire;
    List tutorialUpgradeFire;
    List tutorialCloseUpgrade2;
    List tutorialLetsFight2;

    /// Holds at most the pending timer of step 8.
    Engine::CompositeSubscription disposable;

    BOOST_DESCRIBE_CLASS(UITutorial, (Engine::Component),
                         (Tutorial_Start, Tutorial_ClickOnFire, Tutorial_WeakWater, Tutorial_CloseUpgrade,
                          Tutorial_GoToLaboratory, Tutorial_ClickFireLab, Tutorial_ClickIceLab,
                          Tutorial_YourHaveWater, Tutorial_CloseLab, Tutorial_LetsFight,
                          Tutorial_ReceivedFire, Tutorial_UpgradeFire, Tutorial_CloseUpgrade2,
                          Tutorial_LetsFight2),
                         (),
                         (upgradePanel, mainMenu, tutorialStart, tutorialClickFire, tutorialWeakToWater,
                          tutorialCloseUpgrade, tutorialGoTolaboratory, tutorialClickFireLab,
                          tutorialClickIceLab, tutorialYourHaveWater, tutorialCloseLab, tutorialLetsFight,
                          tutorialReceivedFire, tutorialUpgradeFire, tutorialCloseUpgrade2,
                          tutorialLetsFight2))
};

} // namespace Tessivar::MainMenu
