#include "app/headless/GameWatcher.hpp"

#include "app/headless/GameQueries.hpp"
#include "app/headless/ProfileText.hpp"
#include "app/headless/SavedProfile.hpp"
#include "app/headless/TutorialSteps.hpp"
#include "game/analytics/ElementName.hpp"
#include "game/battle/LevelManager.hpp"

#include <fmt/format.h>
#include <utility>

namespace Headless {

using Tessivar::Analytics::ElementName;

SceneKind KindOf(Engine::World& world) {
    if (world.FindObjectOfType<Tessivar::MainMenu::UIMainMenu>(Engine::Include::Inactive))
        return SceneKind::Menu;
    if (Tessivar::Battle::LevelManager::Instance(world))
        return SceneKind::Dungeon;
    return SceneKind::Other;
}

GameWatcher::GameWatcher(Engine::World& owner, EventLog& events, std::filesystem::path saveFile)
    : world(owner), log(events), save(std::move(saveFile)),
      sceneLoaded(world.SceneLoaded += [this](Engine::Scene& scene) { OnSceneLoaded(scene); }) {
}

void GameWatcher::BeginTrip(int number) {
    trip = TripRecord{};
    trip.number = number;
    trip.startedAt = world.Time().unscaledTime;
}

void GameWatcher::OnSceneLoaded(Engine::Scene& scene) {
    // A save made in the frame that asked for the load (the merge's, just before a dungeon) came first.
    WatchSave();
    log.Event("scene loaded: " + scene.Name());
    kind = KindOf(world);
    menu = nullptr;
    tutorial = nullptr;
    stepsShown = {};
    merged = false;
    battle.reset();
    if (kind == SceneKind::Dungeon)
        battle.emplace(world, log);
    if (kind == SceneKind::Menu && trip.EnteredDungeon()) {
        trip.endedAt = world.Time().unscaledTime;
        returnedToMenu = true;
    }
}

void GameWatcher::Observe() {
    if (kind == SceneKind::Menu)
        WatchMenu();
    if (battle)
        battle->Observe(trip);
    // The victory and defeat screens save in their first frame; their line comes first.
    if (!battle || !battle->ScreenPending())
        WatchSave();
}

void GameWatcher::WatchMenu() {
    if (!menu) {
        if (auto* found = world.FindObjectOfType<Tessivar::MainMenu::UIMainMenu>()) {
            menu = found;
            mergeHeard = found->OnMerge += [this] {
                merged = true;
            };
        }
    }
    if (std::exchange(merged, false)) {
        auto* container = FindContainer(world);
        if (container && container->PlayerProfile) {
            trip.equipped = container->ElementalType;
            std::string next = "no dungeon";
            if (container->Config) {
                const auto& rows = container->Config->Dungeons().Dungeons();
                const auto index = static_cast<std::size_t>(container->PlayerProfile->dungeon);
                if (index < rows.size())
                    next = fmt::format("{} (dungeon {}), enemy element {}", rows[index].Scene(), index,
                                       ElementName(rows[index].EnemyType()));
            }
            log.Event(
                fmt::format("merge: {} on the hero; next {}", ElementName(container->ElementalType), next));
        }
    }
    if (!tutorial)
        tutorial = world.FindObjectOfType<Tessivar::MainMenu::UITutorial>();
    const auto* steps = tutorial.Get();
    if (!steps)
        return;
    for (const TutorialStep& step : TutorialSteps()) {
        bool& shown = stepsShown[static_cast<std::size_t>(step.number - 1)];
        const bool now = StepShown(*steps, step);
        if (now && !shown) {
            log.Event(fmt::format("tutorial step {}: {}", step.number, step.operation));
            trip.tutorialSteps += (trip.tutorialSteps.empty() ? "" : " ") + std::to_string(step.number);
        }
        shown = now;
    }
}

void GameWatcher::WatchSave() {
    if (!save.Changed())
        return;
    ++trip.saves;
    const auto saved = ReadSavedProfile(save.File());
    if (saved)
        log.Event("save written: " + ProfileText(*saved));
    else
        log.Event("save written, but it cannot be read back: " + save.File().string());
}

} // namespace Headless
