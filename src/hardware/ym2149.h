// The YM2149 sound generator: three square waves, a noise source and an envelope. It turns a
// frame's register writes into that frame's samples, each write at the sample where it fell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "hardware/timed_queue.h"
#include "hardware/ym_generators.h"

enum YmRegister : uint8_t {
  kYmToneFineA,
  kYmToneCoarseA,
  kYmToneFineB,
  kYmToneCoarseB,
  kYmToneFineC,
  kYmToneCoarseC,
  kYmNoisePeriod,
  kYmMixer,
  kYmVolumeA,
  kYmVolumeB,
  kYmVolumeC,
  kYmEnvelopeFine,
  kYmEnvelopeCoarse,
  kYmEnvelopeShape,
  kYmRegisterCount,  // the two ports that follow make no sound
};

// A record of the chip's queue that is no register: the machine's reset line, at its time.
inline constexpr uint32_t kYmReset = 0x100;

inline constexpr uint8_t kYmMixerAllOff = 0x3F;  // bits 0-2 stop the tones, bits 3-5 the noise

using YmRegisters = std::array<uint8_t, kYmRegisterCount>;

struct YmDump {
  YmRegisters registers;
  bool shapeWritten;  // since the dump before; any write of the shape restarts the envelope
};

class Ym2149 {
 public:
  Ym2149(uint32_t masterClock, uint32_t divider, uint32_t sampleRate);

  // Fills `out`, whose 1 to kMaxSamplesPerFrame samples span the frame however many they are.
  // The chip's output is never below 0; what it holds is taken out by the mix.
  void Render(std::span<const TimedEvent> writes, std::span<int32_t> out);

  // Applies those of the frame's writes that Render did not reach: all, if it was not called.
  void FinishFrame(std::span<const TimedEvent> writes);

  YmDump DumpRegisters();

 private:
  void Reset();
  void RenderRun(std::span<int32_t> out);

  void WriteRegister(uint32_t number, uint8_t value);
  void UpdateTone(int channel);
  void UpdateMixer();
  void UpdateVolume(int channel);

  uint32_t ToneStep(uint8_t coarse, uint8_t fine) const;
  uint32_t NoiseStep(uint8_t period) const;
  uint32_t EnvelopeStep(uint8_t coarse, uint8_t fine) const;
  uint32_t Step(int ticks, double amount) const;

  uint32_t chipClock_;
  double sampleRate_;
  double baseSamplePeriod_;  // in a frame of kSamplesPerFrame

  YmRegisters regs_{};
  std::array<YmChannel, 3> channels_;
  YmNoise noise_;
  YmEnvelope envelope_;

  size_t writesApplied_ = 0;
  bool shapeWritten_ = false;
};

extern Ym2149 g_ym2149;
