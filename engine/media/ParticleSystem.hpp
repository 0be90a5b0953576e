#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/media/PlaybackClock.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// Whether playing or stopping a particle system also acts on the particle systems below it.
enum class ParticleScope {
    Self,         ///< this system only
    WithChildren, ///< this one and every particle system on its object's descendants
};

/// A particle effect ("Engine.ParticleSystem"). No particles exist; the effect's run is readable: whether
/// it plays, how far into its duration, at what speed. Runs on scaled time; the playback speed scales it
/// further, so a system of duration 2 at speed 2 ends after 1 s.
class ParticleSystem : public Component {
public:
    /// Starts the effect from its beginning; one that plays already goes on undisturbed. On a disabled or
    /// inactive system it logs a warning and does nothing (children in scope that are inactive are
    /// skipped without one).
    void Play(ParticleScope scope = ParticleScope::WithChildren);
    /// Stops at once.
    void Stop(ParticleScope scope = ParticleScope::WithChildren);
    /// True from `Play` until `Stop`, or until its duration has played when it does not loop.
    bool IsPlaying() const;
    /// Effect seconds played (into the current cycle when looping); 0 when not playing.
    float Time() const;
    /// How many times the effect was started.
    int PlayCount() const { return playCount; }

    /// How fast the effect plays (1: as authored); 0 holds it where it is.
    float PlaybackSpeed() const;
    /// Sets the speed from now on (what has played stays); values below 0 count as 0, which holds it.
    void SetPlaybackSpeed(float speed);

    /// Length of one cycle in effect seconds; a system of duration 0 ends as soon as it starts.
    float duration = 5;
    bool loop = false;
    /// Starts playing (itself only) each time the system becomes enabled and active.
    bool playOnEnable = true;
    /// The colour of its particles; none (fully transparent, the default): a renderer's on its object.
    Color color{0, 0, 0, 0};

protected:
    void OnEnable() override;
    /// A system that is switched off stops.
    void OnDisable() override;

private:
    void PlaySelf(bool warnWhenInactive);
    double Played() const;

    float playbackSpeed = 1; // authored, and kept by `SetPlaybackSpeed`
    PlaybackClock clock;
    int playCount = 0;

    BOOST_DESCRIBE_CLASS(ParticleSystem, (Component), (duration, loop, playOnEnable, color), (),
                         (playbackSpeed))
};

} // namespace Engine
