/*
 * Feeds the same random palette and planar data to the AVX2 writer and the portable one, and wants
 * identical buffers. The generator has its default seed, so a failing round fails again.
 */
#include "hardware/pixel_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The renderer's tests cover whichever writer the host runs; this ties the other one to it.
TEST(PixelWriter, Avx2AgreesWithThePortableOne) {
  const PixelWriter* avx2 = PixelWriter_Avx2();
  if (avx2 == nullptr) GTEST_SKIP() << "the host has no AVX2";

  constexpr int kMaxStrips = 12;
  std::mt19937 random;
  for (int round = 0; round < 800; ++round) {
    HostPalette palette;
    std::array<uint8_t, kMaxStrips * kStripBytes + 1> source;
    std::ranges::generate(palette, std::ref(random));
    std::ranges::generate(source, std::ref(random));

    const auto draw = [&](const PixelWriter& writer) {
      // The three outputs start at odd indexes with room after them. The whole buffer is compared,
      // so a pixel written past the end shows as well.
      std::vector<uint16_t> rows(3 * 1000);
      writer.fill(&rows[1], round, palette[0]);
      writer.convertLow(&source[round % 2], round % kMaxStrips + 1, palette, &rows[1001]);
      writer.convertMedium(&source[round % 2], round % kMaxStrips + 1, palette, &rows[2001]);
      return rows;
    };
    ASSERT_TRUE(draw(*avx2) == draw(kPortablePixelWriter)) << "round " << round;
  }
}

}  // namespace
