#include "hardware/drive_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "hardware/samples.h"

namespace {

using Wave = std::vector<float>;

struct Peaks {
  float lowest;
  float highest;
};
constexpr Peaks kMotorPeaks = {-1900, 1600};
constexpr Peaks kSpinUpPeaks = {-31000, 32000};
constexpr Peaks kStepPeaks = {-13000, 13000};
constexpr Peaks kSeekPeaks = {-15000, 17000};
constexpr Peaks kSpinDownPeaks = {-2300, 2300};

// At 300 rpm, the motor's loop is five turns of the disk.
constexpr int kLoopLength = std::tuple_size_v<decltype(DriveSounds::motor)>;
constexpr int kTurnsPerLoop = 5;

constexpr size_t Milliseconds(size_t time) { return time * kSampleRate / 1000; }

// White noise from -1 to 1 that is always the same at the same place.
float Noise(uint32_t place) {
  uint32_t bits = (place + 1) * 0x9E3779B1;
  bits = (bits ^ bits >> 15) * 0x2C1B3C6D;
  bits = (bits ^ bits >> 13) * 0x297A2D39;
  return static_cast<float>(static_cast<int32_t>(bits)) * 0x1p-31F;
}

// Two parabolas, close enough to a sine: their few overtones do a motor no harm.
float Swing(float cycles) {
  const float x = 2 * (cycles - static_cast<float>(static_cast<int>(cycles))) - 1;
  return 4 * x * (1 - std::abs(x));
}

// Something that rings at one pitch when it is struck or rubbed.
class Resonator {
 public:
  Resonator(float hertz, float decayMilliseconds, float gain) {
    const float angle = 2 * std::numbers::pi_v<float> * hertz / kSampleRate;
    const float radius = std::exp(-1000 / (decayMilliseconds * kSampleRate));
    gain_ = gain * std::sin(angle);
    spring_ = 2 * radius * std::cos(angle);
    damping_ = radius * radius;
  }

  float Next(float force) {
    const float next = gain_ * force + spring_ * last_ - damping_ * beforeLast_;
    beforeLast_ = last_;
    last_ = next;
    return next;
  }

 private:
  float gain_;
  float spring_;
  float damping_;
  float last_ = 0;
  float beforeLast_ = 0;
};

// The motor hums, and the disk brushes its liner, harder on one side of each turn. All of it
// follows from how far the disk has turned, so it slows down as one and closes into a loop.
class Spindle {
 public:
  // Starts a little way back, so that the resonators ring as they do at the end of the loop.
  Spindle() {
    while (place_ != 0) Next(1);
  }

  // The speed is from 0 to 1.
  float Next(float speed) {
    const float turns = place_ * kTurnsPerLoop / kLoopLength;
    const float hum = Swing(24 * turns) + 0.5F * Swing(48 * turns) + 0.12F * Swing(180 * turns);
    const float rub = Noise(static_cast<uint32_t>(place_)) * (1 + 0.6F * Swing(turns));
    place_ += speed;
    if (place_ >= kLoopLength) place_ -= kLoopLength;
    return speed * (hum + shell_.Next(rub) + liner_.Next(rub));
  }

 private:
  float place_ = kLoopLength - Milliseconds(20);  // in samples at full speed
  Resonator shell_{520, 1.2F, 0.22F};
  Resonator liner_{2600, 0.2F, 0.4F};
};

// The disk for `length` samples; `speedAt` is given the share of them that has passed.
template <typename Speed>
Wave Spin(size_t length, Speed speedAt) {
  Wave wave(length);
  Spindle spindle;
  for (size_t i = 0; i < length; ++i) {
    wave[i] = spindle.Next(speedAt(static_cast<float>(i) / static_cast<float>(length)));
  }
  return wave;
}

struct Knock {
  size_t at;
  float strength;
};

// The drive's chassis, ringing from knocks. A heavier part knocks at a lower `pitch`.
Wave Rattle(size_t length, float pitch, std::span<const Knock> knocks) {
  constexpr size_t kContact = Milliseconds(2);
  Wave wave(length);
  for (const auto [at, strength] : knocks) {
    wave[at] += 3 * strength;
    for (size_t i = 1; i < kContact; ++i) {
      wave[at + i] += strength * Noise(at + i) * static_cast<float>(kContact - i) / kContact / 3;
    }
  }

  std::array<Resonator, 4> chassis = {{{330 * pitch, 7 / pitch, 0.8F},
                                       {940 * pitch, 5 / pitch, 1},
                                       {1870 * pitch, 3 / pitch, 0.6F},
                                       {4100 * pitch, 1.2F / pitch, 0.5F}}};
  for (size_t i = 0; i < length; ++i) {
    // A faint tremor keeps the ringing from dying into denormal numbers, which are slow.
    const float force = std::exchange(wave[i], 0) + 1e-6F;
    for (Resonator& part : chassis) wave[i] += part.Next(force);
  }
  return wave;
}

// The head's stepper motor, at a track every 6 ms; its two coils do not pull quite alike.
std::vector<Knock> SeekKnocks(size_t length) {
  std::vector<Knock> knocks;
  for (size_t at = 0; at + Milliseconds(30) < length; at += Milliseconds(6)) {
    knocks.push_back({at, (knocks.size() % 2 == 0 ? 1 : 0.75F) + 0.1F * Noise(at)});
  }
  return knocks;
}

Wave ScaledTo(Peaks peaks, Wave wave) {
  const auto [lowest, highest] = std::ranges::minmax(wave);
  const float down = peaks.lowest / lowest;
  const float up = peaks.highest / highest;
  for (float& sample : wave) sample *= sample < 0 ? down : up;
  return wave;
}

// Knocks at about the given level, over the end of `disk`.
Wave Over(const Wave& disk, Peaks peaks, Wave knocks) {
  knocks = ScaledTo(peaks, std::move(knocks));
  const std::span<const float> under = std::span(disk).last(knocks.size());
  for (size_t i = 0; i < knocks.size(); ++i) knocks[i] += under[i];
  return knocks;
}

// Fades the last `fade` samples of `wave` into the end of `loop`, which runs on into its start.
Wave LeadingInto(const Wave& loop, Wave wave, size_t fade) {
  const std::span<const float> tail = std::span(loop).last(wave.size());
  const size_t from = wave.size() - fade;
  for (size_t i = from; i < wave.size(); ++i) {
    const float share = static_cast<float>(i + 1 - from) / static_cast<float>(fade);
    wave[i] += share * (tail[i] - wave[i]);
  }
  return wave;
}

void Store(std::span<int16_t> sound, Peaks peaks, Wave wave) {
  std::ranges::transform(ScaledTo(peaks, std::move(wave)), sound.begin(),
                         [](float sample) { return static_cast<int16_t>(sample); });
}

float FullSpeed(float /*time*/) { return 1; }
float SpeedingUp(float time) { return 1 - (1 - time) * (1 - time) * (1 - time); }
float RunningDown(float time) { return (1 - time) * (1 - 0.5F * time); }

// The hub catches the disk, and the head comes down on it and bounces.
constexpr std::array<Knock, 3> kSpinUpKnocks = {
    {{0, 1}, {Milliseconds(55), 0.55F}, {Milliseconds(84), 0.2F}}};
constexpr std::array<Knock, 2> kStepKnocks = {{{0, 1}, {Milliseconds(9), 0.35F}}};

}  // namespace

DriveSounds::DriveSounds() {
  const Wave loop = ScaledTo(kMotorPeaks, Spin(motor.size(), FullSpeed));
  const Wave start =
      LeadingInto(loop, ScaledTo(kMotorPeaks, Spin(spinUp.size(), SpeedingUp)), Milliseconds(60));

  Store(motor, kMotorPeaks, loop);
  Store(spinUp, kSpinUpPeaks,
        Over(start, kSpinUpPeaks, Rattle(spinUp.size(), 0.45F, kSpinUpKnocks)));
  Store(step, kStepPeaks, Over(loop, kStepPeaks, Rattle(step.size(), 1, kStepKnocks)));
  Store(seek, kSeekPeaks, Over(loop, kSeekPeaks, Rattle(seek.size(), 1, SeekKnocks(seek.size()))));
  Store(spinDown, kSpinDownPeaks, Spin(spinDown.size(), RunningDown));
}

const DriveSounds kDriveSounds;
