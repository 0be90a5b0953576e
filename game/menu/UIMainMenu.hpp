#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "engine/system/TimeSpan.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"
#include "game/data/ElementTypes.hpp"
#include "game/menu/UIElementItem.hpp"
#include "game/menu/UIUpgradePanel.hpp"

#include <boost/describe.hpp>
#include <functional>
#include <string>
#include <vector>

namespace Tessivar::MainMenu {

/// The controller of the menu scene: account level, coins and next enemy, one card per owned element,
/// the help timer and gift, the upgrade panel on a tap, the laboratory (two ingredients, the experiment),
/// and the merge that equips a card dropped on the hero and leaves for the current dungeon.
class UIMainMenu : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// A tap on a card: with the laboratory closed opens the upgrade panel for `type`; with it open puts
    /// `type` into the first empty ingredient slot (the second starts the experiment).
    void UpgradeElement(Configs::EElementType type);
    /// Rebuilds the cards from the profile (their levels with them); asks for help when none is left.
    void RefreshElements();
    /// Shows the laboratory in place of the lobby and locks the cards for dragging.
    void OpenLaboratory();
    /// Back to the lobby: the slots emptied, the cards rebuilt and draggable.
    void CloseLaboratory();

    /// Raised at the very start of every merge, before the element is stored and the show begins.
    Engine::Event<> OnMerge;

    /// Whether the laboratory is open.
    bool IsLaboratory() const { return isLaboratory; }
    /// The cards made by the last rebuild, in profile order (an entry reads empty once its card is gone).
    const std::vector<Engine::Ref<UIElementItem>>& ElementItems() const { return elementItems; }
    /// The waiting time between two help gifts.
    Engine::TimeSpan HelpTimeSpan() const { return helpTimeSpan; }

    /// Animator states and the hero's blend into them (a fraction of the state left, not seconds).
    static constexpr const char* TargetState = "gangnam";
    static constexpr const char* IdleState = "idle";
    static constexpr const char* MergeState = "merge";
    static constexpr const char* StartState = "start";
    static constexpr float HeroTransition = 0.01f;
    /// The scene shown while the dungeon loads.
    static constexpr const char* LoadingScene = "LoadingScreen";

protected:
    /// Wires the buttons: open and close the laboratory, help, revert.
    void OnCreate() override;
    /// Fills the header, readies the tutorial's cards and builds the cards.
    void OnStart() override;
    /// Coins and the help timer.
    void OnUpdate() override;

private:
    // Menu.
    /// A card's tap, drop and hover handlers, bound to this menu.
    void Wire(UIElementItem& card);
    void Merge(Configs::EElementType type);
    void Target(bool isTarget);
    Engine::Sequence MergeDeffered();
    /// The scene of the profile's dungeon, or of the first one when the index is outside the table.
    static std::string CurrentDungeonScene();

    // Laboratory and help.
    void ChooseIngredient(Configs::EElementType type);
    void RefreshLaboratoryElements(Configs::EElementType type);
    void RevertLaboratory();
    Engine::Sequence ExperimentDeffered();
    /// Grows a slot's model, then shrinks it away flying to `to` (a world point) once the experiment has
    /// taken it; then hides the slot and gives the model its size and place back.
    void ConsumeSlot(UIElementItem& slot, float growSeconds, Engine::Vector3 to);
    /// Gives the particle effects on `effects` the colour of `type`'s material (none: theirs stays).
    void TintEffects(const std::vector<Engine::Ref<Engine::GameObject>>& effects, Configs::EElementType type);
    /// Pops the card's model up to 2.5 times its size and away, in 0.6 s.
    void PopUp(UIElementItem& card);
    /// The end of an experiment, with or without a result.
    void EndExperiment();
    void Help();
    /// Shows the help gift popping up, then rebuilds the cards.
    Engine::Sequence HelpGiftShow(Configs::EElementType gift);

    // Authored.
    Engine::Ref<Engine::GameObject> creationPanel;
    Engine::Ref<Engine::GameObject> laboratory;
    Engine::Ref<UIUpgradePanel> upgradePanel;
    Engine::Ref<Engine::GameObject> laboratoryModel;
    Engine::Ref<Engine::GameObject> elementalModel;
    Engine::Ref<Engine::Button> laboratoryOpenBtn;
    Engine::Ref<Engine::Button> laboratoryCloseBtn;
    Engine::Ref<Engine::GameObject> lobbyModel;
    Engine::Ref<Engine::TextLabel> accountLevel;
    Engine::Ref<Engine::TextLabel> coins;
    Engine::Ref<Engine::Image> nextEnemyElement;
    Engine::Ref<Battle::ElementalMaterialSwitcher> elementalMaterial;
    Engine::Ref<Engine::Animator> elementalAnimator;
    Engine::Ref<Battle::CharacterElementalType> elementalType;
    Engine::Ref<Engine::RectTransform> elementsContainer;
    Engine::Ref<UIElementItem> elementPrefab;
    Engine::Ref<Engine::Button> helpBtn;
    Engine::Ref<UIElementItem> labElementLeft;
    Engine::Ref<UIElementItem> labElementRight;
    Engine::Ref<UIElementItem> labElementResult;
    Engine::Ref<UIElementItem> helpElementResult;
    Engine::Ref<Engine::GameObject> laboratoryLight;
    Engine::Ref<Engine::Button> revertLab;
    Engine::Ref<Engine::EventSystem> eventSystem;
    Engine::Ref<Engine::AudioSource> mergeSound;
    Engine::Ref<Engine::AudioSource> experimentSound;
    Engine::Ref<Engine::TextLabel> timeToHelp;
    Engine::Ref<Engine::GameObject> timerSubstrate;
    std::vector<Engine::Ref<Engine::GameObject>> premergeEffects;
    std::vector<Engine::Ref<Engine::GameObject>> mergeEffect;
    std::vector<Engine::Ref<Engine::GameObject>> targetEffect;
    std::vector<Engine::Ref<Engine::GameObject>> prevExperimentEffect;
    std::vector<Engine::Ref<Engine::GameObject>> laboratoryEffects;
    Engine::Ref<UIElementItem> tutorialItem;
    Engine::Ref<UIElementItem> tutorialItem2;

    // Run-time state.
    Engine::TimeSpan helpTimeSpan = Engine::TimeSpan::FromMinutes(5);
    bool isLaboratory = false;
    std::vector<Engine::Ref<UIElementItem>> elementItems;

    BOOST_DESCRIBE_CLASS(
        UIMainMenu, (Engine::Component), (UpgradeElement, OpenLaboratory, CloseLaboratory), (),
        (creationPanel, laboratory, upgradePanel, laboratoryModel, elementalModel, laboratoryOpenBtn,
         laboratoryCloseBtn, lobbyModel, accountLevel, coins, nextEnemyElement, elementalMaterial,
         elementalAnimator, elementalType, elementsContainer, elementPrefab, helpBtn, labElementLeft,
         labElementRight, labElementResult, helpElementResult, laboratoryLight, revertLab, eventSystem,
         mergeSound, experimentSound, timeToHelp, timerSubstrate, premergeEffects, mergeEffect, targetEffect,
         prevExperimentEffect, laboratoryEffects, tutorialItem, tutorialItem2))
};

} // namespace Tessivar::MainMenu
