#include "hardware/ym_generators.h"

#include <array>

namespace {

// The chip's logarithmic DAC, with 16383 as the loudest so that three channels fit in 16 bits.
constexpr std::array<int32_t, 16> kYmVolumeTable = {
    31, 80, 132, 188, 290, 387, 577, 787, 1130, 1544, 2285, 3116, 4665, 6593, 10610, 16383};

// Sixteen envelope steps, from one end of the volume range (0 or 1) to the same or the other.
struct Ramp {
  int from;
  int to;
};
constexpr int kStepsPerRamp = 16;
constexpr Ramp kFall = {1, 0};
constexpr Ramp kRise = {0, 1};
constexpr Ramp kLow = {0, 0};
constexpr Ramp kHigh = {1, 1};

// The first two ramps of a shape play once; the other two then repeat.
constexpr std::array<std::array<Ramp, 4>, 16> kYmEnvelopeShapes = {{
    {kFall, kLow, kLow, kLow},
    {kFall, kLow, kLow, kLow},
    {kFall, kLow, kLow, kLow},
    {kFall, kLow, kLow, kLow},
    {kRise, kLow, kLow, kLow},
    {kRise, kLow, kLow, kLow},
    {kRise, kLow, kLow, kLow},
    {kRise, kLow, kLow, kLow},
    {kFall, kFall, kFall, kFall},
    {kFall, kLow, kLow, kLow},
    {kFall, kRise, kFall, kRise},
    {kFall, kHigh, kHigh, kHigh},
    {kRise, kRise, kRise, kRise},
    {kRise, kHigh, kHigh, kHigh},
    {kRise, kFall, kRise, kFall},
    {kRise, kLow, kLow, kLow},
}};

// The output level at each step of each shape.
constexpr auto kEnvelopeLevels = [] {
  std::array<std::array<int32_t, 4 * kStepsPerRamp>, kYmEnvelopeShapes.size()> levels{};
  for (size_t shape = 0; shape < levels.size(); ++shape) {
    for (int step = 0; step < 4 * kStepsPerRamp; ++step) {
      const auto [from, to] = kYmEnvelopeShapes[shape][step / kStepsPerRamp];
      levels[shape][step] = kYmVolumeTable[15 * from + step % kStepsPerRamp * (to - from)];
    }
  }
  return levels;
}();

constexpr uint32_t kNoiseShiftDue = 0x10000;
constexpr uint32_t kToneHigh = 0x80000000;

constexpr int32_t GateOpenIf(bool open) { return open ? kGateOpen : kGateClosed; }

}  // namespace

void YmNoise::Reset() {
  shift_ = 1;
  output_ = kGateOpen;
}

int32_t YmNoise::NextNoiseBit() {
  const uint32_t feedback = (shift_ ^ shift_ >> 2) & 1;
  shift_ = shift_ >> 1 | feedback << 16;
  return GateOpenIf(feedback == 0);
}

void YmNoise::Generate(std::span<int32_t> gates) {
  YmNoise noise = *this;  // `gates` cannot overlap a local copy, which so stays in registers
  for (int32_t& gate : gates) {
    // Below period 3 the register shifts more than once a sample: each sample sees where it is.
    for (; noise.counter_ >= kNoiseShiftDue; noise.counter_ -= kNoiseShiftDue) {
      noise.output_ ^= noise.NextNoiseBit();
    }
    gate = noise.output_;
    noise.counter_ += noise.step_;
  }
  *this = noise;
}

void YmNoise::Skip(size_t samples) {
  if (samples == 0) return;
  const uint64_t reached = counter_ + uint64_t{step_} * (samples - 1);  // at the last sample
  for (uint64_t shifts = reached / kNoiseShiftDue; shifts > 0; --shifts) {
    output_ ^= NextNoiseBit();
  }
  counter_ = reached % kNoiseShiftDue + step_;
}

void YmEnvelope::Restart(unsigned shape) {
  shape_ = shape;
  position_ = 0;
  repeating_ = false;
}

int32_t YmEnvelope::Level() const {
  return kEnvelopeLevels[shape_][(repeating_ ? 2 * kStepsPerRamp : 0) + (position_ >> 27)];
}

void YmEnvelope::Generate(std::span<int32_t> levels) {
  YmEnvelope envelope = *this;  // as for the noise
  for (int32_t& level : levels) {
    level = envelope.Level();
    envelope.position_ += envelope.step_;
    envelope.repeating_ |= envelope.position_ < envelope.step_;
  }
  *this = envelope;
}

void YmEnvelope::Skip(size_t samples) {
  const uint64_t reached = position_ + uint64_t{step_} * samples;
  repeating_ |= reached > UINT32_MAX;
  position_ = static_cast<uint32_t>(reached);
}

void YmChannel::SetToneStep(uint32_t step) {
  toneStep_ = step;
  if (step == 0) tonePhase_ = kToneHigh;
}

void YmChannel::SetMixer(bool toneOff, bool noiseOff) {
  toneBypass_ = GateOpenIf(toneOff);
  noiseBypass_ = GateOpenIf(noiseOff);
}

void YmChannel::SetVolume(unsigned volume, bool useEnvelope) {
  envelopeGate_ = GateOpenIf(useEnvelope);
  fixedLevel_ = useEnvelope ? 0 : kYmVolumeTable[volume];
}

// Masks in place of branches, so that the compiler can work on several samples at once.
template <bool kFirst>
void YmChannel::Play(std::span<int32_t> out, std::span<const int32_t> noise,
                     std::span<const int32_t> envelope) {
  YmChannel channel = *this;  // as for the noise
  for (size_t i = 0; i < out.size(); ++i) {
    const int32_t tone = GateOpenIf(channel.tonePhase_ >= kToneHigh);
    const int32_t level = (envelope[i] & channel.envelopeGate_) | channel.fixedLevel_;
    const int32_t sample = level & (tone | channel.toneBypass_) & (noise[i] | channel.noiseBypass_);
    out[i] = kFirst ? sample : out[i] + sample;
    channel.tonePhase_ += channel.toneStep_;
  }
  *this = channel;
}

template void YmChannel::Play<true>(std::span<int32_t>, std::span<const int32_t>,
                                    std::span<const int32_t>);
template void YmChannel::Play<false>(std::span<int32_t>, std::span<const int32_t>,
                                     std::span<const int32_t>);
