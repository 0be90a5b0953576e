#pragma once

#include <boost/describe.hpp>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Engine {

namespace Reflect {
class LoadContext;
}

/// The shape of one oscillator's wave.
enum class Wave { Sine, Triangle, Square, Saw, Noise };
BOOST_DESCRIBE_ENUM(Wave, Sine, Triangle, Square, Saw, Noise)

/// One note of a synthesised sound: a wave whose pitch glides from `from` to `to` hertz (evenly in
/// octaves), shaped by a linear attack, an exponential decay and a linear release at its end.
struct Tone {
    float start = 0;  ///< seconds from the sound's beginning
    float length = 0; ///< seconds
    Wave wave = Wave::Sine;
    float from = 440; ///< pitch at the start, hertz (for noise: how often the noise takes a new value)
    float to = 440;   ///< pitch at the end
    float attack = 0.005f;
    float decay = 0; ///< seconds for the level to fall to about a third; 0 holds it
    float release = 0.02f;
    float volume = 0.5f;
};

/// A sound as the content authors it: tones, and melodies written as note names that become tones.
struct SoundRecipe {
    std::vector<Tone> tones;
    /// Seconds; the end of the last tone unless authored (music authors it, so that its loop keeps time).
    float length = 0;
};

/// Reads one sound of `sounds.json`:
///   {"length"?: seconds,
///    "tones"?: [{"start"?, "length", "wave"?, "from"?, "to"?, "attack"?, "decay"?, "release"?, "volume"?}],
///    "melodies"?: [{"start"?, "beat": seconds per step, "notes": "C4 E4 - . G4", "octave"?: shift,
///                   "wave"?, "attack"?, "decay"?, "release"?, "volume"?}]}
/// A melody step is a note name (C4, F#3, Bb5), "-" (the note before goes on) or "." (rest).
/// Throws `Reflect::LoadError` through `context` for anything else, naming the path.
SoundRecipe ReadSoundRecipe(const nlohmann::json& node, Reflect::LoadContext& context);

} // namespace Engine
