#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

#include <utility>
#include <vector>

namespace Engine {

class AudioSource;

/// The audio sources started since a mixer last looked. Only a front-end that makes sound creates it, so
/// a world without one (headless play, tests) keeps no record.
class PlayedSounds final : public WorldService {
public:
    explicit PlayedSounds(World&) {}

    void Note(AudioSource& source) { started.emplace_back(source); }
    /// The sources started since the last call, in the order they started.
    std::vector<Ref<AudioSource>> Take() { return std::exchange(started, {}); }

private:
    std::vector<Ref<AudioSource>> started;
};

} // namespace Engine
