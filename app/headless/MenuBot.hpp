#pragma once

#include "app/headless/BotPointer.hpp"
#include "app/headless/ElementChoice.hpp"
#include "app/headless/EventLog.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "game/data/ElementTypes.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Headless {

/// The bot's hands in the menu scene. While the tutorial shows a step with a control that calls the
/// tutorial, it taps that control; otherwise (no tutorial, or a step that only points at the hero) it
/// drags a card onto the hero: the wanted element's when it holds one, else the best one against the next
/// dungeon's enemies. Choosing freely and holding no card that counters them, it first crafts one in the
/// laboratory when its cards allow (open, tap the two ingredients, close once the experiment is over).
/// It waits while the menu takes no input (a merge or an experiment runs) and between its gestures, so
/// that the game's answer to one comes before the next.
class MenuBot {
public:
    /// Seconds the bot waits after the scene loads and after each gesture before it looks again.
    static constexpr double SettleSeconds = 0.5;
    /// Failed drops of a card on the hero before the bot gives up.
    static constexpr int DropAttempts = 3;
    /// Seconds without anything to do before the bot counts as stuck.
    static constexpr double IdleLimit = 60;
    /// Experiments the bot starts in one visit of the menu at most, so that one that makes nothing cannot
    /// hold it there.
    static constexpr int ExperimentLimit = 3;

    MenuBot(Engine::World& world, EventLog& log, BotPointer& pointer,
            std::optional<Tessivar::Configs::EElementType> wanted);

    /// One look between two frames; a text saying why when the bot is stuck.
    std::optional<std::string> Act();

private:
    /// What the tutorial asks of the bot now.
    enum class Tutorial {
        Tapped,  ///< it showed a control, which the bot tapped
        Waiting, ///< it shows a control that cannot be tapped yet
        Nothing, ///< no control of it shows: the bot may drop a card
    };
    Tutorial TapTutorialControl();
    /// The outcome of trying to drop a card on the hero.
    enum class Drop { Started, NothingToDrop };
    Drop DropCard();
    /// One gesture towards crafting a counter of the next dungeon's enemies; false when there is none to
    /// make (or the bot wants a card of its own).
    bool StepExperiment();
    /// Taps `button` when a press can reach it.
    bool Tap(const Engine::Button* button, std::string_view what);

    double Now() const { return world.Time().unscaledTime; }

    Engine::World& world;
    EventLog& log;
    BotPointer& pointer;
    std::optional<Tessivar::Configs::EElementType> wanted;
    double nextLook;
    double idleSince;
    int drops = 0;
    bool toldWantedMissing = false;
    /// The ingredients of the experiment under way and how many of them are tapped.
    std::optional<Experiment> experiment;
    int ingredientsTapped = 0;
    int experiments = 0;
};

} // namespace Headless
