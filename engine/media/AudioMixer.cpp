#include "engine/media/AudioMixer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/media/PlayedSounds.hpp"
#include "engine/media/SoundBank.hpp"
#include "engine/media/Synthesizer.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::AudioMixer(World& owner) : world(owner), bank(owner.Service<SoundBank>()) {
    owner.Service<PlayedSounds>();
}

void AudioMixer::SetVolume(AudioGroup group, float volume) {
    const float held = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
    (group == AudioGroup::Music ? music : effects) = held;
}

float AudioMixer::Volume(AudioGroup group) const {
    return group == AudioGroup::Music ? music : effects;
}

void AudioMixer::Start(AudioSource& source) {
    if (!bank.Recipe(source.clip)) {
        if (missing.insert(source.clip).second)
            Log::Warning("sound: no sound is made for the clip '" + source.clip + "'");
        return;
    }
    // Music is long to make: a worker makes it, and it is heard from its beginning once made. Effects are
    // short and are heard in the frame they start.
    const std::vector<float>* samples =
        source.group == AudioGroup::Music ? bank.SamplesWhenMade(source.clip) : bank.Samples(source.clip);
    // A source that starts again is heard from the beginning, once.
    std::erase_if(voices, [&](const Voice& v) { return v.source.Get() == &source; });
    const auto sameClip = [&](const Voice& v) {
        return v.clip == source.clip;
    };
    if (static_cast<std::size_t>(std::count_if(voices.begin(), voices.end(), sameClip)) >= VoicesPerClip)
        voices.erase(std::find_if(voices.begin(), voices.end(), sameClip));
    voices.push_back({Ref<AudioSource>(source), source.clip, samples, 0, source.loop});
}

bool AudioMixer::StillHeard(const Voice& voice) const {
    const AudioSource* source = voice.source.Get();
    if (!source || !source->IsStarted())
        return false;
    if (!voice.samples)
        return true; // still being made
    if (voice.samples->empty())
        return false;
    return voice.loop || voice.position < voice.samples->size();
}

void AudioMixer::Mix(float seconds, std::vector<float>& block) {
    pending += std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) * AudioRate : 0.0;
    const auto count = static_cast<std::size_t>(pending);
    pending -= static_cast<double>(count);
    block.assign(count, 0.0f);

    for (const Ref<AudioSource>& started : world.Service<PlayedSounds>().Take())
        if (AudioSource* source = started.Get())
            Start(*source);
    std::erase_if(voices, [&](const Voice& v) { return !StillHeard(v); });

    for (Voice& voice : voices) {
        if (!voice.samples && !(voice.samples = bank.SamplesWhenMade(voice.clip)))
            continue;
        const AudioSource& source = *voice.source;
        const float gain = std::clamp(source.volume, 0.0f, 1.0f) * Volume(source.group);
        const std::vector<float>& samples = *voice.samples;
        for (std::size_t i = 0; i < count; ++i) {
            if (voice.position >= samples.size()) {
                if (!voice.loop)
                    break;
                voice.position = 0;
            }
            block[i] += gain * samples[voice.position++];
        }
    }
    for (float& sample : block)
        sample = std::clamp(sample, -1.0f, 1.0f);
}

} // namespace Engine
