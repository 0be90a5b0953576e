#include "app/web/PageSound.hpp"

#include "app/frame/SoundVolumes.hpp"
#include "engine/media/Synthesizer.hpp"

#include <emscripten.h>

namespace Web {

namespace {

// One buffer per frame, each starting where the last ends; after a stall (or before the first), the queue
// starts again a little ahead of the audio clock instead of playing late sound in a rush.
// clang-format would cut JavaScript's !== and => in two.
// clang-format off
EM_JS(void, QueueSamples, (const float* samples, int count, int rate), {
    const audio = Module.audio;
    if (!audio || audio.state !== 'running' || count <= 0)
        return;
    const buffer = audio.createBuffer(1, count, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(Module.audioTap || audio.destination);
    const now = audio.currentTime;
    if (!(Module.audioNext > now) || Module.audioNext > now + 0.25)
        Module.audioNext = now + 0.05;
    source.start(Module.audioNext);
    Module.audioNext += count / rate;
});
// clang-format on

} // namespace

PageSound::PageSound(Engine::World& world, const Engine::PreferencesStore* store)
    : mixer(world), preferences(store) {
}

void PageSound::Step(float seconds) {
    Frame::SoundVolumes::From(preferences).ApplyTo(mixer);
    mixer.Mix(seconds, block);
    QueueSamples(block.data(), static_cast<int>(block.size()), Engine::AudioRate);
}

} // namespace Web
