#pragma once

#include <SDL.h>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Desktop {

/// How the sound device and the frames keep step.
enum class AudioPacing {
    /// The device plays as its clock runs; a frame late with its samples leaves a gap of silence, and
    /// samples that pile up past a fifth of a second are dropped, so that the sound never lags the picture.
    RealTime,
    /// The device waits for every frame's samples, so that what it plays is exactly what the frames made,
    /// however fast or slow they come (a window run at a fixed step; the disk driver of tests).
    Frames,
};

/// SDL's sound device for the length of a run: one channel of 32-bit float samples at `Engine::AudioRate`,
/// fed frame by frame from the main thread and played on SDL's audio thread.
class AudioOutput {
public:
    /// Opens the default device; null, with a warning logged, when there is none (the game plays on
    /// without sound).
    static std::unique_ptr<AudioOutput> Open(AudioPacing pacing);
    /// Lets the device play what it was given (with `AudioPacing::Frames`), then closes it.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Queues one frame's samples after the ones before.
    void Push(const std::vector<float>& samples);

    /// Samples the device asks for at a time: about 21 ms. Between opening the device and starting it SDL
    /// plays whole buffers of silence, so a recording may begin with some of them before the first frame.
    static constexpr Uint16 DeviceBuffer = 1024;

private:
    AudioOutput(AudioPacing pacing);
    static void SDLCALL Fill(void* self, Uint8* stream, int length);
    void Fill(float* out, std::size_t count);

    AudioPacing pacing;
    SDL_AudioDeviceID device = 0;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<float> queue;
    bool draining = false;
};

} // namespace Desktop
