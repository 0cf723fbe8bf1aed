#include "hardware/samples.h"

#include <algorithm>
#include <array>

namespace {

std::array<int32_t, 2> g_lowPassHistory{};  // the last two inputs, the older first

}  // namespace

void Sound_RemoveDcOffset(std::span<int32_t> block) {
  int32_t lowest = INT16_MAX;
  int32_t highest = INT16_MIN;
  for (const int32_t sample : block) {
    lowest = std::min(lowest, sample);
    highest = std::max(highest, sample);
  }
  const int32_t offset = (lowest + highest) >> 1;
  for (int32_t& sample : block) sample -= offset;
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

void Sound_ClampTo16(std::span<const int32_t> in, std::span<int16_t> out) {
  std::ranges::transform(in, out.begin(), [](int32_t sample) {
    return static_cast<int16_t>(std::clamp<int32_t>(sample, INT16_MIN, INT16_MAX));
  });
}
