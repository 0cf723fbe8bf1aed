/*
 * Plays a ring of samples through an SDL audio device. The main thread writes into the ring, while
 * SDL's audio thread calls Drain to move samples out and advance the cursor. One mutex guards both
 * ring and cursor, and each drained chunk wakes a waiting main thread. SDL opens devices paused,
 * so nothing is drained until Play.
 */
#include "platform/sound_device.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/sdl.h"

namespace {

// The play cursor moves in these steps. Two of them are a frame, so frames come evenly.
constexpr int kChunkSamples = 441;
constexpr std::chrono::milliseconds kLongestWait{25};

// SDL drains the ring from a thread of its own, the only one in the program besides the main one.
class SdlSoundDevice : public SoundDevice {
 public:
  SdlSoundDevice(int sampleRate, int channels) {
    SDL_AudioSpec format{};
    format.freq = sampleRate;
    format.format = AUDIO_S16SYS;
    format.channels = channels;
    format.samples = kChunkSamples;
    format.userdata = this;
    format.callback = [](void* device, Uint8* bytes, int size) {
      static_cast<SdlSoundDevice*>(device)->Drain(std::span(bytes, size));
    };
    // The last 0 forbids SDL to alter the format: it converts for the hardware, so the ring stays
    // 16-bit at the requested rate. An id of 0 means failure.
    if (audio_.started()) id_ = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
  }
  // Closing ends the callbacks before the mutex and ring that Drain uses are destroyed; audio_,
  // declared first, goes last.
  ~SdlSoundDevice() override {
    if (IsOpen()) SDL_CloseAudioDevice(id_);
  }

  bool IsOpen() const { return id_ != 0; }

  void Play() override { SDL_PauseAudioDevice(id_, SDL_FALSE); }
  void Stop() override { SDL_PauseAudioDevice(id_, SDL_TRUE); }

  void Clear() override {
    const std::lock_guard lock(mutex_);
    ring_ = {};
    cursor_ = 0;
  }

  std::optional<int> PlayCursor() override {
    const std::lock_guard lock(mutex_);
    return cursor_;
  }

  void WaitForProgress(int cursor) override {
    std::unique_lock lock(mutex_);
    // The condition also covers a cursor that moved before the wait began. The timeout ends the
    // wait when the device is paused and drains nothing.
    drained_.wait_for(lock, kLongestWait, [&] { return cursor_ != cursor; });
  }

  RingWrite Write(int position, std::span<const int16_t> samples) override {
    const std::lock_guard lock(mutex_);
    // Three samples written at 4095 fill slots 4095, 0 and 1. `position` must not be negative.
    for (const int16_t sample : samples) ring_[position++ % kRingSamples] = sample;
    return RingWrite::Done;
  }

  bool Restore() override { return true; }  // the ring is our own memory, and is never lost

 private:
  void Drain(std::span<Uint8> bytes) {
    std::unique_lock lock(mutex_);
    for (size_t at = 0; at + sizeof(int16_t) <= bytes.size(); at += sizeof(int16_t)) {
      const int16_t sample = std::exchange(ring_[cursor_], 0);
      std::memcpy(&bytes[at], &sample, sizeof sample);
      cursor_ = (cursor_ + 1) % kRingSamples;
    }
    lock.unlock();
    drained_.notify_one();
  }

  SdlSubsystem audio_{SDL_INIT_AUDIO};
  SDL_AudioDeviceID id_ = 0;
  std::mutex mutex_;
  std::condition_variable drained_;
  std::array<int16_t, kRingSamples> ring_{};
  int cursor_ = 0;
};

}  // namespace

SoundDeviceOrFailure SoundDevice_Open(int sampleRate, int channels) {
  auto device = std::make_unique<SdlSoundDevice>(sampleRate, channels);
  if (!device->IsOpen()) return SoundFailure::NoDevice;
  return device;
}
