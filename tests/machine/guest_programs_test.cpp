// Whole programs on the whole machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/byte_order.h"
#include "cpu/cpu_core.h"
#include "hardware/samples.h"
#include "hardware/timing.h"
#include "support/guest.h"

namespace {

// Runs guest programs on the emulated machine and compares what they leave behind with values
// worked out by hand from the hardware's timing and memory layout. A test creates its Guest first,
// may then poke screen data or arguments, and runs by frames, until the guest is done, or one
// instruction at a time. The evidence is then read from result memory, the frame, the sound output
// or the CPU state. The peeks, pokes and CPU steps act on global machine state, not on the Guest
// object. The colours are 5-6-5 pixels with the top three bits of a component set.
constexpr uint16_t kBlack = 0, kRed = 0xE000, kGreen = 0x0700, kBlue = 0x001C, kWhite = 0xE71C;

// The frame's pixels from a place of the beam on, two to a cycle.
std::vector<uint16_t> PixelsAt(Guest& guest, int line, int position, size_t count) {
  const auto pixels = guest.frame().Row(line - 13).subspan(2 * (position - 56), count);
  return {pixels.begin(), pixels.end()};
}

TEST(GuestPrograms, RasterChangesShowWhereTheBeamWas) {
  using Pixels = std::vector<uint16_t>;
  Guest guest("raster");
  for (int block = 0; block < 20; ++block) PokeWord(kGuestScreen + 37 * 160 + 8 * block, 0xFFFF);
  // Plane 0 gets 0xC000 and plane 1 gets 0x8000: the first pixel has colour 3, the second colour 1
  // and the rest of the block colour 0.
  for (const int row : {99, 100}) PokeLong(kGuestScreen + row * 160, 0xC0008000);
  guest.RunFrames(3);

  // Four pixels from one cycle before the change: two still show the old colour, and the new one
  // must start exactly at cycle 200.
  EXPECT_EQ(PixelsAt(guest, 20, 199, 4), (Pixels{kBlack, kBlack, kRed, kRed}));
  EXPECT_EQ(PixelsAt(guest, 78, 63, 4), (Pixels{kRed, kRed, kGreen, kGreen}));
  EXPECT_EQ(PixelsAt(guest, 100, 299, 4), (Pixels{kBlack, kBlack, kBlue, kBlue}));
  EXPECT_EQ(PixelsAt(guest, 123, 95, 4), (Pixels{kGreen, kGreen, kBlue, kBlue}));
  EXPECT_EQ(PixelsAt(guest, 162, 96, 5), (Pixels{kWhite, kWhite, kBlue, kBlue, kGreen}));
  EXPECT_EQ(PixelsAt(guest, 163, 96, 3), (Pixels{kWhite, kBlue, kGreen}));
}

TEST(GuestPrograms, OverscanShowsLinesOf230BytesFromEdgeToEdge) {
  Guest guest("overscan");
  Bytes screen(272 * 230);
  // The generator has its default seed, so the picture is the same on every run.
  std::ranges::generate(screen, std::mt19937());
  PokeBytes(kGuestScreen, screen);
  guest.RunFrames(3);

  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      // The first 8 pixels of each line lie left of the frame, and each pixel is two columns wide.
      // Column 0 shows pixel 8, which is bit 7 of the first word in each plane.
      const int pixel = 8 + x / 2;
      int colour = 0;
      // Rows outside 21 to 292 have no screen data. The test on y keeps the read within the buffer
      // and leaves colour 0, black, expected there.
      for (int plane = 0; plane < 4 && y >= 21 && y < 293; ++plane) {
        const uint16_t word = ReadBe16(screen, (y - 21) * 230 + pixel / 16 * 8 + 2 * plane);
        colour |= (word >> (15 - pixel % 16) & 1) << plane;
      }
      // Colour n is 0x00n: blue, and on an STF without its fourth bit.
      ASSERT_EQ(guest.frame().Row(y)[x], (colour & 7) << 2) << x << ", " << y;
    }
  }
}

TEST(GuestPrograms, TimersInterruptAtTheirRates) {
  constexpr int kFrames = 100;
  // The length of the run in ticks of the MFP's 2457600 Hz clock, converted from CPU cycles. Each
  // expectation divides it by a prescaler and a count: 64 * 192 gives 200 interrupts a second.
  constexpr double kMfpCycles = kFrames * kCyclesPerFrame * 2457600.0 / 8021247;
  Guest guest("timers");
  guest.RunFrames(kFrames);
  EXPECT_NEAR(PeekLong(kGuestResults), kMfpCycles / 10 / 100, 2);
  // Expected by the frame, 20 in each, and not by the MFP's clock, so the count must be exact.
  EXPECT_EQ(PeekLong(kGuestResults + 4), kFrames * 20u);
  EXPECT_NEAR(PeekLong(kGuestResults + 8), kMfpCycles / 64 / 192, 1);
  EXPECT_NEAR(PeekLong(kGuestResults + 12), kMfpCycles / 200 / 256, 1);
  EXPECT_EQ(PeekLong(kGuestResults + 16), kFrames + 0u);
}

TEST(GuestPrograms, KeysAndMouseArriveByInterrupt) {
  Guest guest("keyboard");
  guest.RunUntilDone();
  guest.input().SetKey(0x1E, true);
  // Released within the same frame as the press: both codes must still arrive, the release as the
  // press with bit 7 set.
  guest.input().SetKey(0x1E, false);
  guest.RunFrames(1);
  // A packet's movement is a signed byte, so 200 is split into 127 and 73. The -3 (0xFD) goes out
  // whole in the first packet, and both headers carry the left button.
  guest.input().MoveMouse(200, -3, ScriptedInput::kLeftButton);
  guest.RunFrames(1);
  EXPECT_EQ(PeekBytes(kGuestResults, 10),
            (Bytes{0xF1, 0x1E, 0x9E, 0xFA, 127, 0xFD, 0xFA, 73, 0, 0}));
}

TEST(GuestPrograms, BlitEndsWithItsRegistersWhereItLeftThemAndAResetKeepsThem) {
  Guest guest("blit", kMachineSte);
  PokeBytes(kGuestArguments, Bytes{0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF7});
  guest.RunUntilDone();
  // The result is the source inverted, as two rows of two words, with a word skipped after each
  // row and left at zero.
  EXPECT_EQ(PeekBytes(kGuestResults, 12), (Bytes{1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 0, 0}));

  const auto registers = [] {
    return std::vector<uint32_t>{Cpu_DebugReadWord(0xFF8A26), Cpu_DebugReadWord(0xFF8A34),
                                 Cpu_DebugReadWord(0xFF8A36), Cpu_DebugReadWord(0xFF8A38),
                                 Cpu_DebugReadWord(0xFF8A3C)};
  };
  // The source has moved on by 8 bytes and the destination by two rows of 6. The word count is
  // back at 2, the line count has run down to 0, and the last word holds line number 2 with the
  // busy bit clear.
  const std::vector<uint32_t> after = {(kGuestArguments + 8) & 0xFFFF,
                                       (kGuestResults + 12) & 0xFFFF, 2, 0, 0x0200};
  EXPECT_EQ(registers(), after);
  g_cpu.resetHandler();
  EXPECT_EQ(registers(), after);
}

TEST(GuestPrograms, DmaSoundPlaysItsWave) {
  Guest guest("dma_sound", kMachineSte);
  guest.RunFrames(51);
  // Leaves out the first frame, in which the guest starts, so 50 frames are measured.
  const std::span<const int16_t> sound = std::span(guest.sound()).subspan(kSamplesPerFrame);

  int periods = 0;
  // Counts upward zero crossings, one to a period of the wave.
  for (size_t i = 1; i < sound.size(); ++i) periods += sound[i - 1] <= 0 && sound[i] > 0;
  // A sample lasts 320 cycles and a wave 50 samples, about 501 waves a second. The tolerance
  // covers a wave cut off at either end.
  EXPECT_NEAR(periods, 50.0 * kCyclesPerFrame / 320 / 50, 1);
  // Mono is as loud as a stereo pair; the output's capacitor tilts each half-wave.
  EXPECT_NEAR(std::ranges::max(sound), 100 * 256, 1100);
}

class ProbeTest : public testing::TestWithParam<uint32_t> {};

TEST_P(ProbeTest, AbsentHardwareFaultsAndTheGuestGoesOn) {
  // Negative, so it can't be confused with any word read.
  constexpr int kFaults = -1;
  const bool ste = GetParam() == kMachineSte;
  // Many entries sit on either side of a boundary: 0x3FFFFE reads as 0xFFFF without a fault, while
  // 0x400000 faults.
  const std::vector<std::pair<uint32_t, int>> probes = {{0x200000, 0xFFFF},
                                                        {0x3FFFFE, 0xFFFF},
                                                        {0x400000, kFaults},
                                                        {0xE00000, kFaults},
                                                        {0xF9FFFE, kFaults},
                                                        {0xFA0000, 0xFFFF},
                                                        {0xFBFFFE, 0xFFFF},
                                                        {0xFC0000, 0x602E},
                                                        {0xFEFFFE, 0},
                                                        {0xFF7FFE, kFaults},
                                                        {0xFF8000, 0xFF08},
                                                        {0xFF8006, 0xFFFF},
                                                        {0xFF8280, kFaults},
                                                        {0xFF82FE, kFaults},
                                                        {0xFF8400, kFaults},
                                                        {0xFF8920, ste ? 0 : kFaults},
                                                        {0xFF8940, kFaults},
                                                        {0xFF89FE, kFaults},
                                                        {0xFF8A00, ste ? 0 : kFaults},
                                                        {0xFF8A3C, ste ? 0 : kFaults},
                                                        {0xFF8A3E, ste ? 0xFFFF : kFaults},
                                                        {0xFF9200, ste ? 0xFFFF : kFaults},
                                                        {0xFF9202, ste ? 0xFFFF : kFaults},
                                                        {0xFF9204, kFaults},
                                                        {0xFFFA3E, 0xFFFF},
                                                        {0xFFFA40, kFaults},
                                                        {0xFFFA5E, kFaults},
                                                        {0xFFFA60, kFaults},
                                                        {0xFFFA80, kFaults},
                                                        {0xFFFAFE, kFaults},
                                                        {0xFFFC20, 0xFFFF},
                                                        {0xFFFFFE, kFaults}};
  Guest guest("probe", GetParam());
  for (size_t i = 0; i < probes.size(); ++i) PokeLong(kGuestArguments + 4 * i, probes[i].first);
  guest.RunUntilDone();

  for (size_t i = 0; i < probes.size(); ++i) {
    const auto [address, word] = probes[i];
    SCOPED_TRACE(testing::Message() << std::hex << address);
    EXPECT_EQ(PeekLong(kGuestResults + 4 * i), word == kFaults ? MakeLong(2, 0) : word);
    // A debugger read gives no fault to check: for a faulting address, kFaults masked to 16 bits
    // expects 0xFFFF.
    EXPECT_EQ(Cpu_DebugReadWord(address) & 0xFFFF, word & 0xFFFFu);
  }

  // The debugger's reads have left no fault waiting.
  const uint32_t pc = g_cpu.pc;
  // The finished guest loops on one instruction, so a step leaves the pc alone unless a pending
  // fault diverts it.
  Cpu_Step();
  EXPECT_EQ(g_cpu.pc, pc);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, ProbeTest, testing::Values(kMachineStf, kMachineSte));

TEST(GuestPrograms, SoundChipAndMfpAddWaitStates) {
  const Guest guest("wait_states");
  for (int setUp = 0; setUp < 3; ++setUp) Cpu_Step();
  // Each sum is an instruction's own cycles plus its wait states, in program order.
  for (const int cycles : {8 + 4, 12 + 4, 24 + 4, 32 + 8, 8 + 4, 12 + 8}) {
    const int32_t start = g_cpu.frameCycle;
    Cpu_Step();
    EXPECT_EQ(g_cpu.frameCycle - start, cycles) << std::hex << g_cpu.pc;
  }
}

}  // namespace
