// The YM2149's three kinds of generator. Each is a counter that gains a fixed step for every output
// sample, and each works on a run of samples in which no register changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A gate is a mask that lets a level through or blocks it.
inline constexpr int32_t kGateOpen = -1;
inline constexpr int32_t kGateClosed = 0;

class YmNoise {
 public:
  void SetStep(uint32_t step) { step_ = step; }
  void Reset();
  void Generate(std::span<int32_t> gates);
  void Skip(size_t samples);  // as Generate, for a noise that no channel lets through

 private:
  int32_t NextNoiseBit();

  uint32_t step_ = 0;
  uint32_t counter_ = 0;  // the register shifts once for every 0x10000
  uint32_t shift_ = 1;    // 17 bits
  int32_t output_ = kGateOpen;
};

class YmEnvelope {
 public:
  void SetStep(uint32_t step) { step_ = step; }
  void Restart(unsigned shape);
  void Generate(std::span<int32_t> levels);
  void Skip(size_t samples);  // as Generate, for an envelope that no channel plays

 private:
  int32_t Level() const;

  uint32_t step_ = 0;
  uint32_t position_ = 0;  // one turn is a pass of two ramps
  unsigned shape_ = 0;
  bool repeating_ = false;  // the first pass is over
};

// A square wave, gated by the noise, at a fixed level or at the envelope's.
class YmChannel {
 public:
  void SetToneStep(uint32_t step);  // 0 holds the tone high
  void SetMixer(bool toneOff, bool noiseOff);
  void SetVolume(unsigned volume, bool useEnvelope);
  bool HearsNoise() const { return noiseBypass_ == kGateClosed; }
  bool HearsEnvelope() const { return envelopeGate_ == kGateOpen; }

  // The first channel stores its samples in `out`, the others add theirs.
  template <bool kFirst>
  void Play(std::span<int32_t> out, std::span<const int32_t> noise,
            std::span<const int32_t> envelope);

 private:
  uint32_t toneStep_ = 0;
  uint32_t tonePhase_ = 0;  // the tone is high while bit 31 is set
  int32_t toneBypass_ = kGateClosed;
  int32_t noiseBypass_ = kGateClosed;
  int32_t envelopeGate_ = kGateClosed;
  int32_t fixedLevel_ = 0;  // 0 while the envelope sets the level
};
