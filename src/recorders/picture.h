// Pictures as the image writers take them. Rows run from top to bottom.
#pragma once

#include <cstdint>
#include <span>

// Each pixel is 0x0RGB, one of the STE's 4096 colours.
struct TrueColorPicture {
  uint16_t width;
  uint16_t height;
  std::span<const uint16_t> pixels;
};

struct PaletteEntry {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

inline constexpr int kMaxPaletteSize = 256;

struct IndexedPicture {
  uint16_t width;
  uint16_t height;
  std::span<const uint8_t> indices;
  std::span<const PaletteEntry> palette;
};
