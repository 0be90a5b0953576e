#include "game/battle/ui/UIStart.hpp"

#include "action/managers/FollowCameraZoom.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/ButtonsCalling.hpp"
#include "game/analytics/AnalyticsHelper.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/ui/BattleScreens.hpp"
#include "game/battle/ui/ScreenStep.hpp"

#include <stdexcept>

namespace Tessivar::Battle::UI {

namespace {
/// The scene's game level manager; a clear error when the scene has none or only the framework's.
LevelManager& GameLevelManager(Engine::World& world) {
    LevelManager* manager = LevelManager::Instance(world);
    if (!manager)
        throw std::logic_error("The scene has no game level manager (Tessivar.Battle.LevelManager)");
    return *manager;
}
} // namespace

void UIStart::OnStart() {
    RunStep(*this, "The start zoom", [this] {
        auto* zoom = GetWorld().FindObjectOfType<TopDown::FollowCameraZoom>();
        if (!zoom)
            throw std::logic_error("The scene has no follow-camera zoom (TopDown.FollowCameraZoom)");
        zoom->SetWidth(StartZoomWidth);
    });
    StartSequence(StartRoutine());
    RunStep(*this, "The level start event",
            [] { Analytics::AnalyticsHelper::StartLevel(CurrentProfile().dungeon); });
}

Engine::Sequence UIStart::StartRoutine() {
    co_await Engine::Wait::Frame();
    RunStep(*this, "Freezing the battle", [this] { GameLevelManager(GetWorld()).IsFreeze = true; });
    RunStep(*this, "The caption", [this] { PopReadyText(); });
}

void UIStart::PopReadyText() {
    Engine::Transform& caption = readyText->Owner().transform;
    caption.SetLocalScale(Engine::Vector3{0, 0, 0});
    const Engine::Ref<Engine::TextLabel> label = readyText;
    Engine::Tweens::LocalScale(caption, ReadyScale, ReadyPopSeconds)
        .SetDelay(ReadyDelay)
        .SetEase(Engine::Ease::OutQuad)
        .OnComplete([label] {
            // The tween is bound to the caption's object, so its completion never outlives it.
            Engine::Tweens::LocalScale(label->Owner().transform, 0.0f, ReadyPopSeconds)
                .SetEase(Engine::Ease::InQuad);
        });
}

void UIStart::Complete() {
    Engine::World& world = GetWorld();
    TopDown::FrameworkEvents::Trigger(world, TopDown::FrameworkEventType::UnPause);
    RunStep(*this, "Unfreezing the battle", [&world] { GameLevelManager(world).IsFreeze = false; });
    Owner().SetActive(false);
}

std::vector<TopDown::ScreenButton> UIStart::Buttons() const {
    std::vector<TopDown::ScreenButton> declared;
    // The start screen's control is whatever the scene binds to it, wherever that lies.
    for (Engine::Button* button : Engine::ButtonsCalling(*this, GetWorld()))
        declared.push_back(
            {button, button->Owner().name + " on the start screen", TopDown::ScreenButton::OfferSeconds});
    return declared;
}

std::vector<Engine::SetupProblem> UIStart::CheckSetup() const {
    if (Owner().ActiveInHierarchy())
        return {};
    return {{"", "", "the start screen is inactive at the start, so the battle never begins"}};
}

} // namespace Tessivar::Battle::UI
