// Sound as the chips hand it on: mono samples, a frame's worth at a time, summed in 32 bits and
// narrowed to 16 only at the end.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int kSampleRate = 44100;
inline constexpr int kSamplesPerFrame = 881;  // when the machine runs at its own speed
inline constexpr int kMaxSamplesPerFrame = 4096;

// Takes out what the sound holds, as the capacitor in the ST's audio output does: a level held
// over frames shows as one step that fades. Carries on from the block before.
void Sound_HighPassFilter(std::span<int32_t> block);

// A 1-2-1 filter that carries on from the block before.
void Sound_LowPassFilter(std::span<int32_t> block);

// Both filters at rest, as when the machine is switched on.
void Sound_ResetFilters();

void Sound_ClampTo16(std::span<const int32_t> in, std::span<int16_t> out);
