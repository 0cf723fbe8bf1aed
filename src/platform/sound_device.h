// The sound card: a ring of 16-bit samples that it plays round and round. What has been played
// turns into silence, so a ring that nobody refills falls quiet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>

inline constexpr int kRingSamples = 4096;

enum class RingWrite { Done, BufferLost, Failed };

// Positions count samples from the start of the ring.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void Clear() = 0;  // silences the ring and puts the play cursor at its start

  // The next sample to be played; nothing when the card cannot tell.
  virtual std::optional<int> PlayCursor() = 0;

  // Sleeps until the play cursor has left `cursor`, but never for long.
  virtual void WaitForProgress(int cursor) = 0;

  // At most kRingSamples, which wrap round the end of the ring.
  virtual RingWrite Write(int position, std::span<const int16_t> samples) = 0;

  // Gets a lost buffer back, stopped.
  virtual bool Restore() = 0;
};

enum class SoundFailure { NoDevice, Access, NoPrimaryBuffer, Format, NoRing };
using SoundDeviceOrFailure = std::variant<std::unique_ptr<SoundDevice>, SoundFailure>;

// The host's default output.
SoundDeviceOrFailure SoundDevice_Open(int sampleRate, int channels);
