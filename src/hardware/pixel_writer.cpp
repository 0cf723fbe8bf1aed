#include "hardware/pixel_writer.h"

#include <algorithm>

#include "common/byte_order.h"

namespace {

// Spreads a plane's 8 pixels over 8 bytes, the leftmost (bit 7) into the lowest.
constexpr std::array<uint64_t, 256> kSpreadBits = [] {
  std::array<uint64_t, 256> table{};
  for (uint64_t bits = 0; bits < table.size(); ++bits) {
    for (int pixel = 0; pixel < 8; ++pixel) table[bits] |= (bits >> (7 - pixel) & 1) << 8 * pixel;
  }
  return table;
}();

// The colour numbers, a byte each, of the left (0) or right (1) half of a set of plane words.
template <int kPlanes>
uint64_t ColourNumbers(const uint8_t* planes, int half) {
  uint64_t numbers = 0;
  for (int plane = 0; plane < kPlanes; ++plane) {
    numbers |= kSpreadBits[LoadSwapped<uint8_t>(planes, 2 * plane + half)] << plane;
  }
  return numbers;
}

template <int kPlanes, int kPixelWidth>
void Convert(const uint8_t* source, int strips, const HostPalette& palette, uint16_t* pixels) {
  for (const uint8_t* end = source + strips * kStripBytes; source != end; source += 2 * kPlanes) {
    for (int half = 0; half < 2; ++half) {
      uint64_t numbers = ColourNumbers<kPlanes>(source, half);
      for (int pixel = 0; pixel < 8; ++pixel, numbers >>= 8) {
        pixels = std::fill_n(pixels, kPixelWidth, palette[numbers & 0xFF]);
      }
    }
  }
}

void Video_FillSpan(uint16_t* pixels, int count, uint16_t colour) {
  std::fill_n(pixels, count, colour);
}

}  // namespace

constexpr PixelWriter kPortablePixelWriter = {Video_FillSpan, Convert<4, 2>, Convert<2, 1>};
