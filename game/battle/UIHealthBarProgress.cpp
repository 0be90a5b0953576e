#include "game/battle/UIHealthBarProgress.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Screen.hpp"
#include "game/battle/ElementalHealth.hpp"

#include <algorithm>

namespace Tessivar::Battle {

void UIHealthBarProgress::OnCreate() {
    targetCanvas = Engine::RectTransform::NearestCanvasRect(Owner());
    healthBar = Owner().GetComponent<Engine::RectTransform>();
    canvasGroup = Owner().GetComponent<Engine::CanvasGroup>();
}

ElementalHealth* UIHealthBarProgress::Health() const {
    return health.Get();
}

void UIHealthBarProgress::Init(ElementalHealth& health_, Engine::Vector2 posCorrection) {
    health = &health_;
    positionCorrection = posCorrection;
    objectToFollow = &health_.Owner();
    healthBar.Value().SetAnchoredPosition(TargetPosition());
}

Engine::Vector2 UIHealthBarProgress::TargetPosition() const {
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (!camera)
        throw Engine::InvalidOperationError("There is no main camera to place the health bar of '" +
                                            objectToFollow.Value().name + "'");
    // Seen through the screen's own shape, as the world is drawn, not the camera's authored one.
    const Engine::Vector2 screen = GetWorld().Service<Engine::Screen>().Size();
    const Engine::Vector3 p = camera->WorldToScreenPoint(objectToFollow.Value().transform.Position(), screen);
    const Engine::Vector2 v{p.x / screen.x, p.y / screen.y};
    const Engine::Vector2 s = targetCanvas.Value().Size();
    const Engine::Vector2 c = positionCorrection;
    return {v.x * s.x - s.x * 0.5f + c.x, v.y * s.y - s.y * 0.5f + c.y};
}

void UIHealthBarProgress::OnUpdate() {
    const ElementalHealth* shown = health.Get();
    // A character whose object was destroyed has no health left to show; its bar stays, hidden.
    if (!shown || !objectToFollow || shown->CurrentHealth() <= 0) {
        canvasGroup.Value().SetAlpha(0);
        // A hidden bar stays exactly where it was; the last move must not carry it on.
        tweener.Kill(Engine::KillMode::Stop);
        return;
    }
    canvasGroup.Value().SetAlpha(1);
    const int initial = shown->InitialHealth();
    // Above the initial health (or with none authored) the bar is simply full.
    const float fill =
        initial > 0 ? static_cast<float>(shown->CurrentHealth()) / static_cast<float>(initial) : 1;
    auto* image = fillBar.Value().Owner().GetComponent<Engine::Image>();
    if (!image)
        throw Engine::InvalidOperationError("The fill bar '" + fillBar->Owner().name + "' has no image");
    image->SetFillAmount(std::min(fill, 1.0f));
    RepositionHealthBar();
}

void UIHealthBarProgress::RepositionHealthBar() {
    Engine::Vector2 target;
    try {
        target = TargetPosition();
    } catch (const Engine::InvalidOperationError& e) {
        tweener.Kill(Engine::KillMode::Stop);
        // Said once per bar, not once a frame; the bar stays where it is.
        if (!reportedNoCamera)
            Engine::Log::Error(e.what());
        reportedNoCamera = true;
        return;
    }
    // Each frame the move starts again from where the bar is; the running one is sent on rather than
    // replaced.
    const Engine::Vector3 end{target.x, target.y, 0};
    if (!tweener.Retarget(end))
        tweener = Engine::Tweens::LocalPosition(healthBar.Value().Owner().transform, end, MoveDuration)
                      .SetEase(Engine::Ease::OutQuad);
}

std::vector<Engine::Reflect::ContentRule> UIHealthBarProgress::ContentRules() {
    return {Engine::Reflect::Required("fillBar"),
            Engine::Reflect::Carries<Engine::Image>("fillBar", "its fill, whose image shows the health")};
}

} // namespace Tessivar::Battle
