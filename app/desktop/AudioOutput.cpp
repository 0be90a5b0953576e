/*
 * Passes samples from the frames to SDL's audio thread through one queue under one mutex. Push
 * appends at the back and the callback Fill takes from the front, each signalling the same
 * condition variable. With frame pacing Fill waits there for enough samples and the destructor
 * waits there for the queue to empty; in real time neither waits.
 */
#include "app/desktop/AudioOutput.hpp"

#include "engine/core/Log.hpp"
#include "engine/media/Synthesizer.hpp"

#include <algorithm>
#include <chrono>
#include <string>

namespace Desktop {

namespace {
/// The most that waits in the queue while playing in real time.
constexpr std::size_t MostQueued = Engine::AudioRate / 5;
/// How long closing waits for the device to take the last samples: it never takes longer than this
/// unless the device has stopped.
constexpr std::chrono::seconds DrainLimit{5};
} // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(AudioPacing pacing) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Engine::Log::Warning(std::string("desktop: no sound (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<AudioOutput> output(new AudioOutput(pacing));
    SDL_AudioSpec want{};
    want.freq = Engine::AudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = DeviceBuffer;
    want.callback = &AudioOutput::Fill;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // The 0 for allowed changes makes SDL convert for the hardware itself, so Fill can rely on
    // mono floats.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output->device == 0) {
        Engine::Log::Warning(std::string("desktop: no sound device (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (pacing == AudioPacing::RealTime) // a little ahead, so that an uneven frame is not heard as a gap
        output->queue.assign(2 * DeviceBuffer, 0.0f);
    const char* driver = SDL_GetCurrentAudioDriver();
    Engine::Log::Info(std::string("desktop: sound through SDL's ") + (driver ? driver : "?") + " driver");
    // The device opens paused, so the callback first runs once the queue has its head start.
    SDL_PauseAudioDevice(output->device, 0);
    return output;
}

AudioOutput::AudioOutput(AudioPacing how) : pacing(how) {
}

AudioOutput::~AudioOutput() {
    {
        std::unique_lock held(lock);
        draining = true;
        changed.notify_all();
        if (pacing == AudioPacing::Frames)
            changed.wait_for(held, DrainLimit, [&] { return queue.empty(); });
    }
    // Closing waits for a running callback, and that callback needs the lock, so the block above
    // must have released it by now.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Push(const std::vector<float>& samples) {
    std::lock_guard held(lock);
    queue.insert(queue.end(), samples.begin(), samples.end());
    // The oldest samples are dropped, which keeps the newest ones in step with the picture.
    if (pacing == AudioPacing::RealTime && queue.size() > MostQueued)
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(queue.size() - MostQueued));
    changed.notify_all();
}

void SDLCALL AudioOutput::Fill(void* self, Uint8* stream, int length) {
    static_cast<AudioOutput*>(self)->Fill(reinterpret_cast<float*>(stream),
                                          static_cast<std::size_t>(length) / sizeof(float));
}

void AudioOutput::Fill(float* out, std::size_t count) {
    std::unique_lock held(lock);
    if (pacing == AudioPacing::Frames)
        changed.wait(held, [&] { return queue.size() >= count || draining; });
    // While draining, or in real time, the queue may be short: with 300 samples left of 1024 asked
    // for, 300 are copied and 724 zeros follow.
    const std::size_t taken = std::min(count, queue.size());
    std::copy_n(queue.begin(), taken, out);
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(taken));
    std::fill(out + taken, out + count, 0.0f);
    changed.notify_all();
}

} // namespace Desktop
