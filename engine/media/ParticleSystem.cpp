#include "engine/media/ParticleSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

#include <cmath>

namespace Engine {

namespace {
float SafeSpeed(float speed) {
    // NaN fails the comparison and counts as 0 as well.
    return speed > 0 ? speed : 0.0f;
}
} // namespace

void ParticleSystem::Play(ParticleScope scope) {
    PlaySelf(true);
    if (scope == ParticleScope::WithChildren)
        for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>())
            if (system != this)
                system->PlaySelf(false);
}

void ParticleSystem::PlaySelf(bool warnWhenInactive) {
    if (!IsActiveAndEnabled()) {
        if (warnWhenInactive)
            Log::Warning("ParticleSystem on '" + Owner().name + "' is disabled or inactive and cannot play");
        return;
    }
    if (IsPlaying())
        return;
    clock.Start(GetWorld().Time().time, SafeSpeed(playbackSpeed));
    ++playCount;
}

void ParticleSystem::Stop(ParticleScope scope) {
    clock.Stop();
    if (scope == ParticleScope::WithChildren)
        for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>(Include::Inactive))
            system->clock.Stop();
}

float ParticleSystem::PlaybackSpeed() const {
    return SafeSpeed(playbackSpeed);
}

void ParticleSystem::SetPlaybackSpeed(float speed) {
    playbackSpeed = SafeSpeed(speed);
    clock.SetSpeed(GetWorld().Time().time, playbackSpeed);
}

double ParticleSystem::Played() const {
    return clock.Position(GetWorld().Time().time);
}

bool ParticleSystem::IsPlaying() const {
    return clock.Running() && (loop || Played() < duration);
}

float ParticleSystem::Time() const {
    if (!IsPlaying())
        return 0;
    const double played = Played();
    if (loop)
        return duration > 0 ? static_cast<float>(std::fmod(played, static_cast<double>(duration))) : 0.0f;
    return static_cast<float>(played);
}

void ParticleSystem::OnEnable() {
    if (playOnEnable)
        PlaySelf(false);
}

void ParticleSystem::OnDisable() {
    clock.Stop();
}

} // namespace Engine
