#pragma once

#include "engine/core/Component.hpp"
#include "engine/media/PlaybackClock.hpp"

#include <boost/describe.hpp>
#include <string>

namespace Engine {

/// Plays one named clip ("Engine.AudioSource"). No sound is made; what a listener would hear is readable:
/// whether it plays, how far, how often it was started. Clips run on unscaled time, so pausing the game
/// (time scale 0) does not hold the music.
class AudioSource : public Component {
public:
    /// Starts the clip from its beginning (again, if it plays). Does nothing without a clip; on a disabled
    /// or inactive source it logs a warning and does nothing.
    void Play();
    /// Stops at once; a stopped source reads position 0.
    void Stop();
    /// True from `Play` until `Stop`, or until the clip's length has played when it does not loop.
    bool IsPlaying() const;
    /// Seconds into the clip (into the current pass when looping); 0 when not playing.
    float Time() const;
    /// How many times the clip was started.
    int PlayCount() const { return playCount; }

    /// The clip's name.
    std::string clip;
    /// The clip's length in seconds; a clip of length 0 ends as soon as it starts.
    float clipLength = 0;
    bool loop = false;
    /// Starts playing each time the source becomes enabled and active.
    bool playOnEnable = true;

protected:
    void OnEnable() override;
    /// A source that is switched off stops.
    void OnDisable() override;

private:
    double Elapsed() const;

    PlaybackClock clock;
    int playCount = 0;

    BOOST_DESCRIBE_CLASS(AudioSource, (Component), (clip, clipLength, loop, playOnEnable), (), ())
};

} // namespace Engine
