#include "engine/tween/TweenService.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/TweenState.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine {

namespace {
// Frame deltas are floats summed into a double: 3 steps of 0.1f fall short of 0.3f by a few 1e-9.
constexpr double Tolerance = 1e-6;

bool Reached(double elapsed, double mark) {
    return elapsed + Tolerance * std::max(1.0, mark) >= mark;
}

float Sanitised(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
} // namespace

TweenService::TweenService(World& w) : world(w) {
    world.AddSystem(FramePhase::AfterUpdate, *this);
}

TweenService::~TweenService() {
    world.RemoveSystem(*this);
    for (auto& tween : tweens)
        tween->Drop();
}

Tween TweenService::Start(Object& owner, std::unique_ptr<TweenDriver> driver, float duration) {
    auto state = std::make_shared<Detail::TweenState>();
    state->owner = &owner;
    state->driver = std::move(driver);
    state->duration = Sanitised(duration);
    state->ease = defaultEase;
    tweens.push_back(state);
    return Tween(state);
}

std::size_t TweenService::Kill(const std::vector<std::shared_ptr<Detail::TweenState>>& chosen,
                               KillMode mode) {
    // Over a copy: completions may make or kill tweens.
    std::size_t count = 0;
    for (const auto& tween : chosen)
        if (tween->Alive()) {
            tween->Kill(mode);
            ++count;
        }
    return count;
}

std::size_t TweenService::KillTweensOf(const Object& target, KillMode mode) {
    std::vector<std::shared_ptr<Detail::TweenState>> chosen;
    for (const auto& tween : tweens)
        if (tween->owner.Id() == target.Id())
            chosen.push_back(tween);
    return Kill(chosen, mode);
}

std::size_t TweenService::KillAll(KillMode mode) {
    return Kill(std::vector(tweens), mode);
}

bool TweenService::IsTweening(const Object& target) const {
    return std::any_of(tweens.begin(), tweens.end(),
                       [&](const auto& tween) { return tween->Alive() && tween->owner.Id() == target.Id(); });
}

std::size_t TweenService::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) { return tween->Alive(); }));
}

void TweenService::Advance(Detail::TweenState& tween, const TimeState& time) {
    tween.elapsed += tween.clock == TweenClock::Scaled ? time.deltaTime : time.unscaledDeltaTime;
    if (!tween.started) {
        if (!Reached(tween.elapsed, tween.delay))
            return;
        tween.started = true;
        if (tween.driver)
            tween.driver->Begin();
    }
    const double playing = tween.elapsed - tween.delay;
    if (Reached(playing, tween.duration)) {
        tween.Kill(KillMode::Complete);
        return;
    }
    const float progress = static_cast<float>(playing / tween.duration);
    if (tween.driver)
        tween.driver->Apply(EaseValue(tween.ease, progress));
}

void TweenService::Step(const TimeState& time) {
    // Tweens made during this step start with the next frame; index-based because Start appends.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto tween = tweens[i]; // keeps it alive while its own setter or completion kills it
        if (tween->finished)
            continue;
        if (!tween->BindingsAlive()) {
            tween->Drop();
            continue;
        }
        try {
            Advance(*tween, time);
        } catch (const std::exception& e) {
            tween->Drop();
            Log::Error(std::string("A tween failed and was killed: ") + e.what());
        } catch (...) {
            tween->Drop();
            Log::Error("A tween failed and was killed: unknown error");
        }
    }
    std::erase_if(tweens, [](const auto& tween) { return tween->finished; });
}

} // namespace Engine
