#pragma once

#include "engine/core/Ref.hpp"
#include "engine/media/AudioSource.hpp"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class World;
class SoundBank;

/// Turns the world's playing audio sources into samples, one block per frame: a source started in a frame
/// is heard from the start of that frame's block, for its clip's length (round and round while it loops),
/// until it stops, is switched off or goes; music is heard from its beginning once a worker has made it
/// (see `SoundBank::SamplesWhenMade`). Each voice is as loud as its source's volume times its group's.
class AudioMixer {
public:
    /// Voices of one clip heard at once; a further start replaces the oldest, so that a volley of shots
    /// does not add up to a roar.
    static constexpr std::size_t VoicesPerClip = 4;

    /// Hears the sources of `world` that start from now on, and those started earlier if the world's
    /// `PlayedSounds` was made before they started; the clips come from its `SoundBank`.
    explicit AudioMixer(World& world);

    /// The volume of a group, held in [0, 1] (not-a-number reads as 0).
    void SetVolume(AudioGroup group, float volume);
    float Volume(AudioGroup group) const;

    /// Replaces `block` with the samples of the next `seconds`: `seconds` × `AudioRate` of them, the
    /// fractions carried from frame to frame so that no sample is lost or doubled over a run.
    void Mix(float seconds, std::vector<float>& block);
    /// Voices heard now.
    std::size_t VoiceCount() const { return voices.size(); }

private:
    struct Voice {
        Ref<AudioSource> source;
        std::string clip;
        /// Null while a worker still makes them.
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;
        bool loop = false;
    };
    void Start(AudioSource& source);
    bool StillHeard(const Voice& voice) const;

    World& world;
    SoundBank& bank;
    std::vector<Voice> voices;
    std::set<std::string, std::less<>> missing;
    float effects = 1;
    float music = 1;
    double pending = 0;
};

} // namespace Engine
