#include "engine/media/AudioSource.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/media/PlayedSounds.hpp"

#include <cmath>

namespace Engine {

void AudioSource::Play() {
    if (clip.empty())
        return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + Owner().name + "' is disabled or inactive and cannot play '" +
                     clip + "'");
        return;
    }
    clock.Start(GetWorld().Time().unscaledTime, 1);
    ++playCount;
    if (auto* played = GetWorld().FindService<PlayedSounds>())
        played->Note(*this);
}

void AudioSource::Stop() {
    clock.Stop();
}

double AudioSource::Elapsed() const {
    return clock.Position(GetWorld().Time().unscaledTime);
}

bool AudioSource::IsPlaying() const {
    return clock.Running() && (loop || Elapsed() < clipLength);
}

float AudioSource::Time() const {
    if (!IsPlaying())
        return 0;
    const double elapsed = Elapsed();
    if (loop && clipLength > 0)
        return static_cast<float>(std::fmod(elapsed, static_cast<double>(clipLength)));
    return loop ? 0.0f : static_cast<float>(elapsed);
}

void AudioSource::OnEnable() {
    if (playOnEnable)
        Play();
}

void AudioSource::OnDisable() {
    if (!finishWhenSwitchedOff)
        Stop();
}

} // namespace Engine
