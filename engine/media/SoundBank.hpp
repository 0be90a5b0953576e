#pragma once

#include "engine/core/World.hpp"
#include "engine/media/SoundRecipe.hpp"

#include <atomic>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The world's sounds by clip name, synthesised from the content file `sounds.json`
/// ({"sounds": {name: recipe, ...}}, each recipe as `ReadSoundRecipe` reads it). The file is read on
/// first use; a clip's samples are made the first time it is asked for and kept.
class SoundBank final : public WorldService {
public:
    /// The sound file, under the content root.
    static constexpr std::string_view FileName = "sounds.json";

    explicit SoundBank(World& owner) : world(owner) {}
    /// Stops the workers that still make sounds, so that a closing game does not wait for its music.
    ~SoundBank() override;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    /// The samples of that clip (see `Synthesize`), or null when no sound has that name. Throws
    /// `Reflect::LoadError` (naming the file and the path inside it) when the file is broken.
    const std::vector<float>* Samples(std::string_view clip);
    /// The samples of that clip once made, without waiting for them: the first ask starts making them on
    /// a worker thread (where none can start, they are made at once), so that a long sound (music) costs
    /// the frame nothing. Null while the worker is at it, and when no sound has that name.
    const std::vector<float>* SamplesWhenMade(std::string_view clip);
    /// The recipe of that clip, or null.
    const SoundRecipe* Recipe(std::string_view clip);
    /// Every clip name, in order.
    std::vector<std::string> Names();

private:
    struct Entry {
        SoundRecipe recipe;
        std::vector<float> samples;
        bool made = false;
        std::future<std::vector<float>> making;
    };
    void ReadFileOnce();

    World& world;
    // Before the sounds: the workers of their futures read it until those futures are gone.
    std::atomic<bool> closing = false;
    std::map<std::string, Entry, std::less<>> sounds;
    bool fileRead = false;
};

} // namespace Engine
