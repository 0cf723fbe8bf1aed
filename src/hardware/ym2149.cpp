#include "hardware/ym2149.h"

#include <algorithm>
#include <utility>

#include "common/byte_order.h"
#include "hardware/samples.h"

namespace {

constexpr uint32_t kMasterClock = 8021248;
constexpr uint32_t kYmClockDivider = 4;

// Sample points fall between cycles, so they are placed in units of 1/4096 cycle.
constexpr int64_t kTimeScale = 4096;

constexpr YmRegisters kRegisterMasks = {0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0x1F,
                                        0xFF, 0x1F, 0x1F, 0x1F, 0xFF, 0xFF, 0x0F};

constexpr uint8_t kMixerAtReset = 0x7F;
constexpr uint8_t kMixerToneOffA = 0x01;
constexpr uint8_t kMixerNoiseOffA = 0x08;
constexpr uint8_t kVolumeMask = 0x0F;
constexpr uint8_t kVolumeFromEnvelope = 0x10;

// A tone faster than this is above hearing; software uses it as a level, so it is held high.
constexpr int kShortestTonePeriod = 6;

// The noise and the envelope count a period of 0 as 1.
int PeriodOf(int period) { return std::max(period, 1); }

// What a channel that lets neither the noise nor the envelope through reads in their place.
constexpr std::array<int32_t, kMaxSamplesPerFrame> kUnheard{};

}  // namespace

Ym2149 g_ym2149(kMasterClock, kYmClockDivider, kSampleRate);

Ym2149::Ym2149(uint32_t masterClock, uint32_t divider, uint32_t sampleRate)
    : chipClock_(masterClock / divider),
      sampleRate_(sampleRate),
      baseSamplePeriod_(static_cast<double>(masterClock * kTimeScale) / sampleRate) {
  Reset();
}

// The periods and the phases live through a reset.
void Ym2149::Reset() {
  WriteRegister(kYmMixer, kMixerAtReset);
  for (const YmRegister volume : {kYmVolumeA, kYmVolumeB, kYmVolumeC}) WriteRegister(volume, 0);
  noise_.Reset();
}

void Ym2149::Render(std::span<const TimedEvent> writes, std::span<int32_t> out) {
  const auto count = std::ssize(out);
  const auto samplePeriod =
      static_cast<int64_t>(kSamplesPerFrame / static_cast<double>(count) * baseSamplePeriod_);

  ptrdiff_t done = 0;
  for (writesApplied_ = 0; writesApplied_ < writes.size(); ++writesApplied_) {
    const TimedEvent& write = writes[writesApplied_];
    const int64_t samplesBefore = write.time * kTimeScale / samplePeriod;
    if (samplesBefore >= count) break;
    if (samplesBefore > done) {
      RenderRun(out.subspan(done, samplesBefore - done));
      done = samplesBefore;
    }
    WriteRegister(write.code, write.value);
  }
  RenderRun(out.subspan(done));
}

void Ym2149::FinishFrame(std::span<const TimedEvent> writes) {
  for (const TimedEvent& write : writes.subspan(std::exchange(writesApplied_, 0))) {
    WriteRegister(write.code, write.value);
  }
}

YmDump Ym2149::DumpRegisters() { return {regs_, std::exchange(shapeWritten_, false)}; }

// Samples between which no register changes. A generator that no channel takes from only runs on.
void Ym2149::RenderRun(std::span<int32_t> out) {
  std::array<int32_t, kMaxSamplesPerFrame> noise;
  std::array<int32_t, kMaxSamplesPerFrame> envelope;
  std::span<const int32_t> noiseGates = kUnheard;
  std::span<const int32_t> envelopeLevels = kUnheard;
  if (std::ranges::any_of(channels_, &YmChannel::HearsNoise)) {
    noise_.Generate(std::span(noise).first(out.size()));
    noiseGates = noise;
  } else {
    noise_.Skip(out.size());
  }
  if (std::ranges::any_of(channels_, &YmChannel::HearsEnvelope)) {
    envelope_.Generate(std::span(envelope).first(out.size()));
    envelopeLevels = envelope;
  } else {
    envelope_.Skip(out.size());
  }
  channels_[0].Play<true>(out, noiseGates, envelopeLevels);
  for (YmChannel& channel : std::span(channels_).subspan(1)) {
    channel.Play<false>(out, noiseGates, envelopeLevels);
  }
}

void Ym2149::WriteRegister(uint32_t number, uint8_t value) {
  if (number == kYmReset) return Reset();
  if (number >= kYmRegisterCount) return;
  regs_[number] = value & kRegisterMasks[number];

  if (number <= kYmToneCoarseC) {
    UpdateTone(number / 2);
  } else if (number == kYmNoisePeriod) {
    noise_.SetStep(NoiseStep(regs_[kYmNoisePeriod]));
  } else if (number == kYmMixer) {
    UpdateMixer();
  } else if (number <= kYmVolumeC) {
    UpdateVolume(number - kYmVolumeA);
  } else if (number <= kYmEnvelopeCoarse) {
    envelope_.SetStep(EnvelopeStep(regs_[kYmEnvelopeCoarse], regs_[kYmEnvelopeFine]));
  } else {
    envelope_.Restart(regs_[kYmEnvelopeShape]);
    shapeWritten_ = true;
  }
}

void Ym2149::UpdateTone(int channel) {
  channels_[channel].SetToneStep(
      ToneStep(regs_[kYmToneCoarseA + 2 * channel], regs_[kYmToneFineA + 2 * channel]));
}

void Ym2149::UpdateMixer() {
  for (size_t channel = 0; channel < channels_.size(); ++channel) {
    const unsigned bits = regs_[kYmMixer] >> channel;
    channels_[channel].SetMixer(bits & kMixerToneOffA, bits & kMixerNoiseOffA);
  }
}

void Ym2149::UpdateVolume(int channel) {
  const uint8_t volume = regs_[kYmVolumeA + channel];
  channels_[channel].SetVolume(volume & kVolumeMask, volume & kVolumeFromEnvelope);
}

// A tone changes sides, half a turn of its phase, every 8 ticks of its period.
uint32_t Ym2149::ToneStep(uint8_t coarse, uint8_t fine) const {
  const int period = MakeWord(coarse, fine);
  return period < kShortestTonePeriod ? 0 : Step(8 * period, 0x1p31);
}

// The noise shifts every 16 ticks of its period.
uint32_t Ym2149::NoiseStep(uint8_t period) const { return Step(16 * PeriodOf(period), 0x1p16); }

// A pass of the envelope is 32 steps, of 16 ticks of its period each.
uint32_t Ym2149::EnvelopeStep(uint8_t coarse, uint8_t fine) const {
  return Step(32 * 16 * PeriodOf(MakeWord(coarse, fine)), 0x1p32);
}

// What a counter must gain with each sample, to gain `amount` in `ticks` of the chip's clock.
uint32_t Ym2149::Step(int ticks, double amount) const {
  return static_cast<uint32_t>(chipClock_ / (sampleRate_ * ticks) * amount);
}
