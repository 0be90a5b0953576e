#pragma once

#include "engine/core/Component.hpp"
#include "engine/media/PlaybackClock.hpp"

#include <boost/describe.hpp>
#include <string>

namespace Engine {

/// Which volume of the settings a source's sound follows.
enum class AudioGroup { Effects, Music };
BOOST_DESCRIBE_ENUM(AudioGroup, Effects, Music)

/// Plays one named clip ("Engine.AudioSource"). The source itself makes no sound: what a listener would
/// hear is readable (whether it plays, how far, how often it was started), and a front-end that makes
/// sound hears of each start through `PlayedSounds` and mixes the clip of `SoundBank`. Clips run on
/// unscaled time, so pausing the game (time scale 0) does not hold the music.
class AudioSource : public Component {
public:
    /// Starts the clip from its beginning (again, if it plays). Does nothing without a clip; on a disabled
    /// or inactive source it logs a warning and does nothing.
    void Play();
    /// Stops at once; a stopped source reads position 0.
    void Stop();
    /// True from `Play` until `Stop`, or until the clip's length has played when it does not loop.
    bool IsPlaying() const;
    /// True from `Play` until `Stop` or switching off, also once the clip has ended: a mixer that is a
    /// frame behind plays the clip's last samples, unless the source was stopped.
    bool IsStarted() const { return clock.Running(); }
    /// Seconds into the clip (into the current pass when looping); 0 when not playing.
    float Time() const;
    /// How many times the clip was started.
    int PlayCount() const { return playCount; }

    /// The clip's name.
    std::string clip;
    /// The clip's length in seconds; a clip of length 0 ends as soon as it starts.
    float clipLength = 0;
    bool loop = false;
    /// How loud, 0 to 1, before the group's volume.
    float volume = 1;
    AudioGroup group = AudioGroup::Effects;
    /// Starts playing each time the source becomes enabled and active.
    bool playOnEnable = true;
    /// Lets a clip that plays finish when the source is switched off (the click of a button that hides
    /// its own panel); otherwise switching off stops it.
    bool finishWhenSwitchedOff = false;

protected:
    void OnEnable() override;
    /// A source that is switched off stops, unless it is to finish its clip.
    void OnDisable() override;

private:
    double Elapsed() const;

    PlaybackClock clock;
    int playCount = 0;

    BOOST_DESCRIBE_CLASS(AudioSource, (Component),
                         (clip, clipLength, loop, volume, group, playOnEnable, finishWhenSwitchedOff), (), ())
};

} // namespace Engine
