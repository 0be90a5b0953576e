#include "app/headless/MenuBot.hpp"

#include "app/headless/AuthoredField.hpp"
#include "app/headless/CardDrop.hpp"
#include "app/headless/ElementChoice.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/TutorialControl.hpp"
#include "app/headless/UiTargets.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/analytics/ElementName.hpp"
#include "game/menu/UIElementItem.hpp"
#include "game/menu/UIMainMenu.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace Headless {

using Tessivar::Analytics::ElementName;
using Tessivar::Configs::EElementType;
using Tessivar::MainMenu::UIElementItem;

MenuBot::MenuBot(Engine::World& owner, EventLog& events, BotPointer& finger,
                 std::optional<EElementType> element)
    : world(owner), log(events), pointer(finger), wanted(element), nextLook(Now() + SettleSeconds),
      idleSince(Now()) {
}

std::optional<std::string> MenuBot::Act() {
    if (pointer.Busy()) {
        idleSince = Now();
        return std::nullopt;
    }
    if (Now() < nextLook)
        return std::nullopt;
    // A merge or an experiment holds the menu's input; what comes after it needs no hand.
    if (!world.Service<Engine::UiInput>().InputReachesUi()) {
        idleSince = Now();
        return std::nullopt;
    }
    const Tutorial tutorial = TapTutorialControl();
    const bool acted = tutorial == Tutorial::Tapped ||
                       (tutorial == Tutorial::Nothing &&
                        (StepExperiment() || (drops < DropAttempts && DropCard() == Drop::Started)));
    if (acted) {
        nextLook = Now() + SettleSeconds;
        idleSince = Now();
        return std::nullopt;
    }
    if (drops >= DropAttempts)
        return fmt::format("{} drops of a card on the hero did not start a merge", drops);
    if (Now() - idleSince > IdleLimit && tutorial == Tutorial::Waiting)
        return fmt::format("the tutorial showed a control that could not be tapped for {:.0f} s", IdleLimit);
    if (Now() - idleSince > IdleLimit)
        return fmt::format(
            "nothing to do in the menu for {:.0f} s: no tutorial control to tap and no card to drop",
            IdleLimit);
    return std::nullopt;
}

MenuBot::Tutorial MenuBot::TapTutorialControl() {
    const TutorialControls controls = FindTutorialControls(world);
    if (const auto& tap = controls.tap) {
        log.Event(
            fmt::format("bot: taps {} (tutorial step {})", DisplayName(tap->button->Owner()), tap->step));
        pointer.Tap(tap->point);
        return Tutorial::Tapped;
    }
    // A control that shows but cannot be tapped (switched off, covered) is waited for, not skipped.
    return controls.shown ? Tutorial::Waiting : Tutorial::Nothing;
}

namespace {

/// The cards the menu shows now, with their elements in the same order.
struct Hand {
    std::vector<EElementType> owned;
    std::vector<const UIElementItem*> cards;

    const UIElementItem* CardOf(EElementType element) const {
        const auto at = std::find(owned.begin(), owned.end(), element);
        return at == owned.end() ? nullptr : cards[static_cast<std::size_t>(at - owned.begin())];
    }
};

Hand HandOf(const Tessivar::MainMenu::UIMainMenu& menu) {
    Hand hand;
    for (const auto& item : menu.ElementItems()) {
        const UIElementItem* card = item.Get();
        if (!card || card->Owner().IsDestroyPending() || !card->Owner().ActiveInHierarchy())
            continue;
        hand.owned.push_back(card->Element());
        hand.cards.push_back(card);
    }
    return hand;
}

EElementType NextEnemy(const Tessivar::Common::DependencyContainer& container) {
    try {
        return container.LevelType();
    } catch (const std::exception&) {
        return EElementType::None;
    }
}

} // namespace

bool MenuBot::Tap(const Engine::Button* button, std::string_view what) {
    const auto point = button ? PressPoint(world, button->Owner()) : std::nullopt;
    if (!point)
        return false;
    log.Event(fmt::format("bot: taps {}", what));
    pointer.Tap(*point);
    return true;
}

bool MenuBot::StepExperiment() {
    const auto* menu = world.FindObjectOfType<Tessivar::MainMenu::UIMainMenu>();
    const auto* container = FindContainer(world);
    if (!menu || !container || !container->PlayerProfile || !container->Config)
        return false;
    const Hand hand = HandOf(*menu);
    if (menu->IsLaboratory()) {
        if (experiment && ingredientsTapped < 2) {
            const EElementType next = ingredientsTapped == 0 ? experiment->left : experiment->right;
            const UIElementItem* card = hand.CardOf(next);
            const Engine::RectTransform* body = card ? CardBody(*card) : nullptr;
            if (const auto press = body ? PressPoint(world, body->Owner()) : std::nullopt) {
                ++ingredientsTapped;
                log.Event(fmt::format("bot: taps the {} card in the laboratory", ElementName(next)));
                pointer.Tap(*press);
                return true;
            }
        }
        // The experiment is over (the menu's input is back), or it cannot go on.
        experiment.reset();
        const auto close = AuthoredField<Engine::Ref<Engine::Button>>(*menu, "laboratoryCloseBtn");
        return close && Tap(close->Get(), "the laboratory's close button");
    }
    const bool wantedHeld = wanted && hand.CardOf(*wanted);
    if (wantedHeld || experiments >= ExperimentLimit)
        return false;
    const EElementType enemy = NextEnemy(*container);
    const auto plan = ChooseExperiment(*container->Config, *container->PlayerProfile, hand.owned, enemy);
    const auto open = AuthoredField<Engine::Ref<Engine::Button>>(*menu, "laboratoryOpenBtn");
    if (!plan || !open)
        return false;
    log.Event(fmt::format("bot: holds no card that counters {}; crafts {} from {} and {}", ElementName(enemy),
                          ElementName(plan->result), ElementName(plan->left), ElementName(plan->right)));
    if (!Tap(open->Get(), "the laboratory button"))
        return false;
    experiment = plan;
    ingredientsTapped = 0;
    ++experiments;
    return true;
}

MenuBot::Drop MenuBot::DropCard() {
    const auto* menu = world.FindObjectOfType<Tessivar::MainMenu::UIMainMenu>();
    const auto* container = FindContainer(world);
    if (!menu || !container || !container->PlayerProfile || !container->Config)
        return Drop::NothingToDrop;
    const Hand hand = HandOf(*menu);
    const EElementType enemy = NextEnemy(*container);
    const auto choice =
        ChooseElement(*container->Config, *container->PlayerProfile, hand.owned, enemy, wanted);
    if (!choice)
        return Drop::NothingToDrop;
    if (wanted && *choice != *wanted && !toldWantedMissing) {
        toldWantedMissing = true;
        log.Event(fmt::format("bot: holds no {} card; takes the best one instead", ElementName(*wanted)));
    }
    const auto drag = DragOntoHero(world, *hand.CardOf(*choice));
    if (!drag)
        return Drop::NothingToDrop;
    ++drops;
    log.Event(fmt::format("bot: drags the {} card onto the hero (enemy element {})", ElementName(*choice),
                          ElementName(enemy)));
    pointer.Drag(drag->press, drag->release);
    return Drop::Started;
}

} // namespace Headless
