#include "app/headless/PlaySession.hpp"

#include "action/managers/LoadingSceneManager.hpp"
#include "app/headless/Counted.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/ProfileText.hpp"
#include "app/headless/SavedProfile.hpp"
#include "app/session/GameTypes.hpp"
#include "engine/core/Random.hpp"
#include "engine/system/Folders.hpp"
#include "game/data/DependencyContainer.hpp"

#include <filesystem>
#include <fmt/format.h>

namespace Headless {

namespace {

/// The scene the game starts in.
constexpr const char* FirstScene = "Main";

} // namespace

PlaySession::PlaySession(const PlayOptions& playOptions, std::ostream& out, Player who)
    : options(playOptions), player(who), log(out, world.Time()),
      watcher(world, log, Tessivar::Common::DependencyContainer::SaveFilePath()) {
}

PlaySession::~PlaySession() = default;

void PlaySession::Start() {
    App::RegisterGameTypes();
    world.SetContentRoot(options.contentRoot.empty() ? Engine::Folders::ContentPath() : options.contentRoot);
    Engine::Random::Shared().Seed(options.seed);
    if (player == Player::Bot) {
        bot = std::make_unique<Bot>(world, log, options.element);
        loadFailed = world.Service<TopDown::LoadingSceneManager>().TargetFailed +=
            [this](const std::string& scene) {
                failedLoad = scene;
            };
    }
    const std::filesystem::path saveFile = Tessivar::Common::DependencyContainer::SaveFilePath();
    const bool hadSave = std::filesystem::exists(saveFile);
    const bool readable = hadSave && ReadSavedProfile(saveFile);
    watcher.BeginTrip(trip);
    world.LoadScene(FirstScene);
    const auto* profile = FindProfile(world);
    if (!profile)
        throw std::runtime_error(
            fmt::format("the scene \"{}\" made no game container with a profile", FirstScene));
    const char* origin = readable  ? "loaded from the save"
                         : hadSave ? "new, as the save file cannot be read"
                                   : "new";
    log.Event(fmt::format("profile {}: {}", origin, ProfileText(*profile)));
}

double PlaySession::TripSeconds() const {
    return world.Time().unscaledTime - watcher.Trip().startedAt;
}

std::string PlaySession::StuckLine() const {
    return fmt::format("elements play: the bot is stuck in round trip {}: {}", trip, stuckReason);
}

std::string PlaySession::PlayedLine(std::size_t engineErrors, int failedSaves) const {
    std::string line =
        fmt::format("played {}: {}, {}; {}", Counted(TripsDone(), "round trip", "round trips"),
                    Counted(victories, "victory", "victories"), Counted(defeats, "defeat", "defeats"),
                    Counted(static_cast<long long>(engineErrors), "engine error", "engine errors"));
    if (failedSaves > 0)
        line += "; " + Counted(failedSaves, "save failed", "saves failed");
    return line;
}

SessionState PlaySession::AfterFrame() {
    watcher.Observe();
    if (bot && failedLoad) {
        const auto& loader = world.Service<TopDown::LoadingSceneManager>();
        if (loader.Phase() != TopDown::LoadPhase::GoingBack) {
            const bool back =
                !loader.OriginScene().empty() && world.ActiveScene().Name() == loader.OriginScene();
            stuckReason = fmt::format(
                "the scene \"{}\" could not be loaded{}", *failedLoad,
                back ? fmt::format("; the game went back to \"{}\"", loader.OriginScene()) : std::string());
            return SessionState::Stuck;
        }
    }
    if (watcher.TakeReturnToMenu()) {
        const TripRecord& record = watcher.Trip();
        victories += record.outcome == Outcome::Victory ? 1 : 0;
        defeats += record.outcome == Outcome::Defeat ? 1 : 0;
        const auto* profile = FindProfile(world);
        log.Note(TripSummary(record, profile ? ProfileText(*profile) : std::string("no profile")));
        ++trip;
        watcher.BeginTrip(trip);
        if (player == Player::Bot && TripsDone() >= options.runs)
            return SessionState::Finished;
    }
    if (bot) {
        if (auto stuck = bot->Act()) {
            stuckReason = *stuck;
            return SessionState::Stuck;
        }
    }
    return SessionState::Playing;
}

} // namespace Headless
