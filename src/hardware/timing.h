// The ST's clock. Every time in the machine is a cycle time: CPU cycles since the frame began.
#pragma once

#include <cstdint>

inline constexpr int32_t kCyclesPerLine = 512;
inline constexpr int32_t kLinesPerFrame = 313;
inline constexpr int32_t kCyclesPerFrame = kCyclesPerLine * kLinesPerFrame;

constexpr int32_t BeamTime(int line, int position) { return line * kCyclesPerLine + position; }
