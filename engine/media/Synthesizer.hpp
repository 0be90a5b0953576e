#pragma once

#include "engine/media/SoundRecipe.hpp"

#include <atomic>
#include <vector>

namespace Engine {

/// Samples per second of every sound the game makes.
inline constexpr int AudioRate = 48000;

/// The samples of a sound, one channel at `AudioRate`, each in [-1, 1]: every tone's wave shaped by its
/// envelope, summed, then held in range. The same recipe always gives the same samples (the noise comes
/// from a fixed seed). Once `*stop` turns true the work ends early and gives no samples (a worker
/// making music for a game that is closing).
std::vector<float> Synthesize(const SoundRecipe& recipe, const std::atomic<bool>* stop = nullptr);

} // namespace Engine
