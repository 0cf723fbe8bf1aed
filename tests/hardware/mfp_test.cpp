/*
 * Writes the MFP's registers through its chip page, mostly with the cycle of the write, and checks
 * what reads back and what becomes of the four timers. A timer is judged by its expiry, the cycle
 * at which its count runs out, and by its mode. The state is global and outlasts a test, so most
 * tests begin with Mfp_Reset, which leaves the timers' channels enabled; a timer whose channel is
 * disabled stops.
 */
#include "hardware/mfp.h"

#include <gtest/gtest.h>

#include <vector>

#include "hardware/chip_page.h"
#include "hardware/timing.h"

namespace {

const ChipPage kMfp{kMfpRegisters};

constexpr uint8_t kIera = 0x07, kIerb = 0x09, kIpra = 0x0B, kIsrb = 0x11, kVr = 0x17;
constexpr uint8_t kTacr = 0x19, kTbcr = 0x1B, kTcdcr = 0x1D;
constexpr uint8_t kTadr = 0x1F, kTbdr = 0x21, kTcdr = 0x23, kTddr = 0x25;

TEST(Mfp, RegistersSitOnTheOddBytes) {
  Mfp_Reset();
  EXPECT_EQ(kMfp.Word(0x06), 0xFFFF);
  EXPECT_EQ(kMfp.Byte(kVr), 0x08);
  EXPECT_EQ(kMfp.Word(0x00), 0xFFFF) << "GPIP's lines are idle";

  // The registers take the low half of a word, so 0x1206 at 0x06 reads back as 0xFF06. The byte
  // write to the even address after it must change nothing.
  for (const uint8_t offset : {0x02, 0x04, 0x06, 0x08, 0x12, 0x14, 0x16, 0x1E, 0x28, 0x2C}) {
    kMfp.SetWord(offset, 0x1200 + offset);
    kMfp.SetByte(offset, 0);
    EXPECT_EQ(kMfp.Word(offset), 0xFF00 + offset);
    EXPECT_EQ(kMfp.Byte(offset), 0xFF);
  }
  // These three take a byte but ignore a word: 0x55 stays and 0x34 is lost.
  for (const uint8_t offset : {0x26, 0x2A, 0x2E}) {
    kMfp.SetByte(offset + 1, 0x55);
    kMfp.SetWord(offset, 0x1234);
    EXPECT_EQ(kMfp.Word(offset), 0xFF55);
  }
  EXPECT_EQ(kMfp.Byte(0x31), 0xFF);
}

TEST(Mfp, PendingAndInServiceBitsCanOnlyBeCleared) {
  g_mfpRegs.pending = g_mfpRegs.inService = 0x2161;
  // A written 0 clears its bit and a 1 leaves it, so 0x21 & 0xFE = 0x20 in the A half and 0x61 &
  // 0xDF = 0x41 in the B half. Bit 3 of VR keeps the in-service bits; writing VR without it, as
  // 0x40 does, clears them all.
  kMfp.SetByte(kIpra, 0xFE);
  kMfp.SetByte(kIsrb, 0xDF);
  kMfp.SetByte(kIera, 0);
  kMfp.SetByte(kVr, 0x48);
  EXPECT_EQ(g_mfpRegs.pending, 0x2061);
  EXPECT_EQ(g_mfpRegs.inService, 0x2141);
  kMfp.SetByte(kVr, 0x40);
  EXPECT_EQ(g_mfpRegs.inService, 0);
}

TEST(Mfp, TimerCountsDownFromTheWriteThatStartsIt) {
  struct Case {
    uint8_t control, data;
    int32_t period;
    int32_t elapsed;
    uint8_t count;
  };
  Mfp_Reset();
  // The expected counts are the cycles left divided by the whole cycles of a step, cut to a byte.
  // With data 255 that is 3329 / 13 = 256, which reads as 0; with control 0x20 it is (326 - 26) /
  // 3 = 100. Data 0 stands for 256 steps.
  for (const Case& c : std::vector<Case>{{0x01, 1, 13, 0, 1},
                                         {0x01, 1, 13, 1, 0},
                                         {0x01, 255, 3329, 0, 0},
                                         {0x05, 192, 40106, 20000, 96},
                                         {0x07, 0, 167109, 1000, 254},
                                         {0x20, 100, 326, 26, 100}}) {
    kMfp.SetByte(kTadr, c.data);
    kMfp.SetByte(kTacr, c.control, 1000);
    EXPECT_EQ(g_mfpTimers[kTimerA].expiry, 1000 + c.period);
    EXPECT_EQ(kMfp.Byte(kTadr, 1000 + c.elapsed), c.count) << c.period;
    kMfp.SetByte(kTacr, 0);
    EXPECT_EQ(kMfp.Byte(kTadr), c.data);
  }
}

TEST(Mfp, WritesRestartOrStopTheRightTimers) {
  struct Case {
    uint8_t offset, data;
    std::string_view effects;  // on A to D: goes on, Restarts, Stops, or is Held by its input
  };
  for (const Case& c :
       std::vector<Case>{{kIera, 0x21, "...."},  {kIera, 0x01, "S..."},  {kIera, 0x20, ".S.."},
                         {kIerb, 0x30, "...."},  {kIerb, 0x20, "...S"},  {kIerb, 0x10, "..S."},
                         {kTacr, 0x01, "...."},  {kTacr, 0x02, "R..."},  {kTacr, 0x09, "H..."},
                         {kTacr, 0x11, "S..."},  {kTbcr, 0x01, "...."},  {kTbcr, 0x03, ".R.."},
                         {kTbcr, 0x18, ".S.."},  {kTcdcr, 0x11, "...."}, {kTcdcr, 0x21, "..R."},
                         {kTcdcr, 0x12, "...R"}, {kTcdcr, 0x10, "...S"}, {kTcdcr, 0x91, "..S."},
                         {kTcdcr, 0x19, "...S"}, {kTadr, 1, "...."},     {kTadr - 1, 1, "...."},
                         {kTbdr, 1, "...."},     {kTcdr, 1, "...."},     {kTddr, 1, "...."}}) {
    Mfp_Reset();
    // The data goes in before the control, as a timer that is already running would finish its old
    // count first. With data 1 each count ends long before cycle 500, so a later expiry can only
    // come from a restart.
    for (const uint8_t offset : {kTadr, kTbdr, kTcdr, kTddr, kTacr, kTbcr}) kMfp.SetByte(offset, 1);
    kMfp.SetByte(kTcdcr, 0x11);
    c.offset % 2 == 1 ? kMfp.SetByte(c.offset, c.data, 500) : kMfp.SetWord(c.offset, c.data, 500);

    std::string effects;
    for (const MfpTimer& timer : g_mfpTimers) {
      effects += timer.mode == MfpTimerMode::Stopped ? 'S'
                 : timer.mode == MfpTimerMode::Held  ? 'H'
                 : timer.expiry > 500                ? 'R'
                                                     : '.';
    }
    EXPECT_EQ(effects, c.effects) << std::hex << +c.offset << " = " << +c.data;
  }
}

TEST(Mfp, DataWriteWaitsForTheCountUnderWay) {
  struct Case {
    MfpTimerId id;
    uint8_t data, control, controlValue;
  };
  for (const Case& c : std::vector<Case>{{kTimerA, kTadr, kTacr, 0x01},
                                         {kTimerB, kTbdr, kTbcr, 0x01},
                                         {kTimerC, kTcdr, kTcdcr, 0x10},
                                         {kTimerD, kTddr, kTcdcr, 0x01}}) {
    SCOPED_TRACE(c.id);
    Mfp_Reset();
    const MfpTimer& timer = g_mfpTimers[c.id];
    kMfp.SetByte(c.data, 100);
    kMfp.SetByte(c.control, c.controlValue, 1000);
    // At cycle 1100 there are 1205 of the 1305 cycles left, and 1205 / 13 gives the 92 below. The
    // new value changes only the period, not the expiry.
    kMfp.SetByte(c.data, 2, 1100);
    EXPECT_EQ(timer.expiry, 1000 + 1305) << "the count under way goes on";
    EXPECT_EQ(kMfp.Byte(c.data, 1100), 92);
    EXPECT_EQ(timer.period, 26) << "and its underflow reloads the new value";

    kMfp.SetByte(c.control, 0);
    kMfp.SetByte(c.data, 3, 2000);
    kMfp.SetByte(c.control, c.controlValue, 3000);
    EXPECT_EQ(timer.expiry, 3000 + 39) << "a stopped timer starts from it";
  }
}

TEST(Mfp, TimerBStartsCountingLinesWhenItsChannelIsEnabled) {
  kMfp.SetByte(kTbdr, 7);
  kMfp.SetByte(kTbcr, 8);
  // The 7 is not in the counter yet. Enabling the channel loads it, and the 9 then waits like any
  // write during a count.
  EXPECT_EQ(kMfp.Byte(kTbdr), 0);
  kMfp.SetByte(kIera, 1);
  kMfp.SetByte(kTbdr, 9);
  EXPECT_EQ(kMfp.Byte(kTbdr), 7);
}

TEST(Mfp, TimerFallsNoMoreThanAFrameBehind) {
  Mfp_Reset();
  kMfp.SetByte(kTacr, 1);
  // Nothing serves the timer in these frames, so its expiry would fall further behind with each
  // one if it had no floor.
  for (int frame = 0; frame < 3; ++frame) Mfp_EndFrame();
  EXPECT_EQ(g_mfpTimers[kTimerA].expiry, -kCyclesPerFrame);
}

}  // namespace
