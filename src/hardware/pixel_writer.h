// The renderer's inner loops: filling a row with a colour, and turning bitplanes into pixels. There
// is a portable set, and a faster one for hosts that have AVX2.
#pragma once

#include <array>
#include <cstdint>

using HostPalette = std::array<uint16_t, 16>;  // R5G6B5

// Bitplanes are converted a strip at a time: eight word-swapped words. In low resolution that is
// twice four planes of 16 pixels, each drawn double; in medium resolution, four times two planes.
inline constexpr int kStripBytes = 16;
inline constexpr int kStripPixels = 64;

using StripConverter = void (*)(const uint8_t* source, int strips, const HostPalette& palette,
                                uint16_t* pixels);

struct PixelWriter {
  void (*fill)(uint16_t* pixels, int count, uint16_t colour);
  StripConverter convertLow;
  StripConverter convertMedium;
};

extern const PixelWriter kPortablePixelWriter;

// Null when the host cannot run it.
const PixelWriter* PixelWriter_Avx2();
