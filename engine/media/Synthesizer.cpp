#include "engine/media/Synthesizer.hpp"

#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Engine {

namespace {

/// A small, fixed generator, so that noise sounds the same on every machine and every run.
class NoiseSource {
public:
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t state = 0x2545F491u;
};

float Oscillator(Wave wave, double phase, float noise) {
    const float p = static_cast<float>(phase - std::floor(phase));
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * Pi * p);
    case Wave::Triangle:
        return 1 - 4 * std::fabs(p - 0.5f);
    case Wave::Square:
        return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
        return 2 * p - 1;
    case Wave::Noise:
        return noise;
    }
    return 0;
}

float Envelope(const Tone& tone, float t) {
    float level = tone.attack > 0 ? std::min(1.0f, t / tone.attack) : 1.0f;
    if (tone.decay > 0)
        level *= std::exp(-t / tone.decay);
    const float left = tone.length - t;
    if (tone.release > 0 && left < tone.release)
        level *= std::max(0.0f, left / tone.release);
    return level;
}

/// Samples made between two looks at the stop flag: a few milliseconds of work.
constexpr std::size_t StopCheckSamples = 4096;

/// Whether the tone was made whole (false: stopped on the way).
bool AddTone(const Tone& tone, std::vector<float>& out, NoiseSource& noise, const std::atomic<bool>* stop) {
    const auto first = static_cast<std::size_t>(std::lround(tone.start * AudioRate));
    const auto count = static_cast<std::size_t>(std::lround(tone.length * AudioRate));
    const float octaves = std::log2(tone.to / tone.from);
    double phase = 0;
    float held = noise.Next();
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        if (stop && i % StopCheckSamples == 0 && stop->load(std::memory_order_relaxed))
            return false;
        const float t = static_cast<float>(i) / AudioRate;
        const float pitch = tone.from * std::exp2(octaves * t / tone.length);
        const double next = phase + static_cast<double>(pitch) / AudioRate;
        // Noise takes a new value once per period of its pitch: a low pitch rumbles, a high one hisses.
        if (std::floor(next) != std::floor(phase))
            held = noise.Next();
        phase = next;
        out[first + i] += tone.volume * Envelope(tone, t) * Oscillator(tone.wave, phase, held);
    }
    return true;
}

} // namespace

std::vector<float> Synthesize(const SoundRecipe& recipe, const std::atomic<bool>* stop) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(recipe.length * AudioRate)), 0.0f);
    NoiseSource noise;
    for (const Tone& tone : recipe.tones)
        if (!AddTone(tone, out, noise, stop))
            return {};
    for (float& sample : out)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return out;
}

} // namespace Engine
