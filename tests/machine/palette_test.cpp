// Colours set as a program sets them.

#include <gtest/gtest.h>

#include <vector>

#include "support/guest.h"

namespace {

std::vector<uint16_t> Palette() {
  std::vector<uint16_t> colours;
  for (uint32_t i = 0; i < 4; ++i) colours.push_back(PeekWord(kGuestResults + 2 * i));
  return colours;
}

// The host pixel of an STF colour: three bits a gun at the top of each field.
uint16_t HostPixel(uint16_t colour) {
  return (colour >> 8 & 7) << 13 | (colour >> 4 & 7) << 8 | (colour & 7) << 2;
}

// The 68000 writes a byte on both halves of the bus. The STF's Shifter takes them both, the STE's
// only the half that the address names.
TEST(Palette, AByteWriteSetsBothHalvesOfAnStfColour) {
  const std::vector<uint16_t> stf = {0x0707, 0x0505, 0x0636, 0x0171};
  const std::vector<uint16_t> ste = {0x0777, 0x0705, 0x3677, 0x0771};
  Guest steGuest("palette_bytes", kMachineSte);
  steGuest.RunUntilDone();
  EXPECT_EQ(Palette(), ste);

  Guest guest("palette_bytes");
  guest.RunUntilDone();
  guest.RunFrames(2);
  EXPECT_EQ(Palette(), stf);

  // Rows 50 to 249 and columns 80 to 719 of the frame are the picture; two pixels to an ST pixel.
  const auto pixel = [&](int x, int y) { return guest.frame().Row(y)[x]; };
  for (const auto& [x, y] : {std::pair{0, 0}, {400, 20}, {760, 150}, {100, 280}, {600, 100}}) {
    EXPECT_EQ(pixel(x, y), HostPixel(stf[0])) << x << ", " << y;
  }
  for (const int y : {50, 150, 249}) {
    for (int colour = 1; colour < 4; ++colour) {
      EXPECT_EQ(pixel(80 + 32 * (colour - 1), y), HostPixel(stf[colour])) << colour << ", " << y;
      EXPECT_EQ(pixel(111 + 32 * (colour - 1), y), HostPixel(stf[colour])) << colour << ", " << y;
    }
  }
}

}  // namespace
