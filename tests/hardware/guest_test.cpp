// The MFP, the ACIAs and the keyboard processor as a guest program sees them.

#include <gtest/gtest.h>

#include "hardware/timing.h"
#include "support/guest.h"

namespace {

// Of the MFP's clock, in a number of frames.
double MfpCycles(int frames) { return frames * kCyclesPerFrame * 2457600.0 / 8021247; }

TEST(MfpGuest, TimerCKeepsItsRateWhileTimerDIsReprogrammed) {
  constexpr int kFrames = 100;
  Guest guest("shared_timers");
  guest.RunUntilDone();
  const uint32_t ticks = PeekLong(kGuestResults);
  const uint32_t fiddles = PeekLong(kGuestResults + 4);
  guest.RunFrames(kFrames);
  EXPECT_NEAR(PeekLong(kGuestResults) - ticks, MfpCycles(kFrames) / 64 / 192, 1);
  EXPECT_NEAR(PeekLong(kGuestResults + 4) - fiddles, MfpCycles(kFrames) / 10 / 246, 2);
}

TEST(MfpGuest, RunningTimerEndsItsCountBeforeItTakesNewData) {
  Guest guest("timer_reload");
  guest.RunUntilDone();
  const Bytes log = PeekBytes(kGuestResults, 4);
  EXPECT_GE(log[0], 58) << "the count under way";
  EXPECT_LE(log[0], 60) << "the count under way";
  EXPECT_NEAR(static_cast<uint8_t>(log[1] - log[2]), 100, 1) << "to the first underflow";
  EXPECT_NEAR(static_cast<uint8_t>(log[2] - log[3]), 10, 1) << "from there to the second";
}

TEST(MfpGuest, GpipReadsItsInputLines) {
  Guest guest("gpip_lines");
  guest.RunUntilDone();
  EXPECT_EQ(PeekBytes(kGuestResults, 8), (Bytes{0xFF, 0xFF, 0xFE, 0xFF, 0xFE, 0xEF, 0xF0, 0xFF}));
}

TEST(AciaGuest, MidiReceivesNothingWhileTheKeyboardTalks) {
  Guest guest("midi_quiet");
  guest.RunUntilDone();
  guest.input().SetKey(0x1E, true);
  guest.input().SetKey(0x1E, false);
  guest.input().MoveMouse(10, -5, ScriptedInput::kLeftButton);
  guest.input().MoveMouse(-3, 4, 0);
  guest.RunFrames(5);
  EXPECT_EQ(PeekBytes(kGuestResults, 4), (Bytes{0x02, 0x02, 0x02, 8}));
}

}  // namespace
