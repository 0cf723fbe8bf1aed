#include "hardware/samples.h"

#include <algorithm>
#include <array>

namespace {

// One pole, which loses 1/1024 of the output every sample: a corner at 6.9 Hz.
constexpr int kHighPassDecayShift = 10;
constexpr int kHighPassFraction = 16;  // bits below the sample's unit, so that the decay is smooth

struct HighPass {
  int32_t lastInput = 0;
  int64_t output = 0;  // in units of 2^-kHighPassFraction
};

HighPass g_highPass;
std::array<int32_t, 2> g_lowPassHistory{};  // the last two inputs, the older first

}  // namespace

void Sound_HighPassFilter(std::span<int32_t> block) {
  HighPass filter = g_highPass;
  for (int32_t& sample : block) {
    filter.output += static_cast<int64_t>(sample - filter.lastInput) << kHighPassFraction;
    filter.lastInput = sample;
    sample =
        static_cast<int32_t>((filter.output + (1 << (kHighPassFraction - 1))) >> kHighPassFraction);
    filter.output -= filter.output >> kHighPassDecayShift;
  }
  g_highPass = filter;
}

void Sound_LowPassFilter(std::span<int32_t> block) {
  std::array<int32_t, 2 + kMaxSamplesPerFrame> input;
  std::ranges::copy(g_lowPassHistory, input.begin());
  std::ranges::copy(block, input.begin() + 2);
  for (size_t i = 0; i < block.size(); ++i) {
    block[i] = (input[i] + 2 * input[i + 1] + input[i + 2]) >> 2;
  }
  g_lowPassHistory = {input[block.size()], input[block.size() + 1]};
}

void Sound_ResetFilters() {
  g_highPass = {};
  g_lowPassHistory = {};
}

void Sound_ClampTo16(std::span<const int32_t> in, std::span<int16_t> out) {
  std::ranges::transform(in, out.begin(), [](int32_t sample) {
    return static_cast<int16_t>(std::clamp<int32_t>(sample, INT16_MIN, INT16_MAX));
  });
}
