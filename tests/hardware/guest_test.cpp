// The MFP, the ACIAs and the keyboard processor as a guest program sees them.

#include <gtest/gtest.h>

#include <chrono>

#include "hardware/timing.h"
#include "support/guest.h"

namespace {

using namespace std::chrono;

// Of the MFP's clock, in a number of frames.
double MfpCycles(int frames) { return frames * kCyclesPerFrame * 2457600.0 / 8021247; }

TEST(MfpGuest, TimerCKeepsItsRateWhileTimerDIsReprogrammed) {
  constexpr int kFrames = 100;
  Guest guest("shared_timers");
  guest.RunUntilDone();
  const uint32_t ticks = PeekLong(kGuestResults);
  const uint32_t fiddles = PeekLong(kGuestResults + 4);
  // The guest goes on counting after it reports that it is done, so the differences cover these
  // 100 frames alone.
  guest.RunFrames(kFrames);
  // About 4.9 million MFP cycles, divided by 64 and by 192, make some 400 ticks.
  EXPECT_NEAR(PeekLong(kGuestResults) - ticks, MfpCycles(kFrames) / 64 / 192, 1);
  EXPECT_NEAR(PeekLong(kGuestResults + 4) - fiddles, MfpCycles(kFrames) / 10 / 246, 2);
}

TEST(MfpGuest, RunningTimerEndsItsCountBeforeItTakesNewData) {
  Guest guest("timer_reload");
  guest.RunUntilDone();
  const Bytes log = PeekBytes(kGuestResults, 4);
  EXPECT_GE(log[0], 58) << "the count under way";
  EXPECT_LE(log[0], 60) << "the count under way";
  // The timer counts down and may wrap between two readings: from 20 to 176 is -156, which the
  // cast turns into 100.
  EXPECT_NEAR(static_cast<uint8_t>(log[1] - log[2]), 100, 1) << "to the first underflow";
  EXPECT_NEAR(static_cast<uint8_t>(log[2] - log[3]), 10, 1) << "from there to the second";
}

TEST(MfpGuest, GpipReadsItsInputLines) {
  Guest guest("gpip_lines");
  guest.RunUntilDone();
  EXPECT_EQ(PeekBytes(kGuestResults, 8), (Bytes{0xFF, 0xFF, 0xFE, 0xFF, 0xFE, 0xEF, 0xF1, 0xFF}));
}

TEST(AciaGuest, MidiReceivesNothingWhileTheKeyboardTalks) {
  Guest guest("midi_quiet");
  guest.RunUntilDone();
  guest.input().SetKey(0x1E, true);
  guest.input().SetKey(0x1E, false);
  guest.input().MoveMouse(10, -5, ScriptedInput::kLeftButton);
  guest.input().MoveMouse(-3, 4, 0);
  guest.RunFrames(5);
  // A status of 0x02 means ready to send with no byte received, though the key and the mouse have
  // just sent theirs to the other ACIA.
  EXPECT_EQ(PeekBytes(kGuestResults, 4), (Bytes{0x02, 0x02, 0x02, 8}));
}

TEST(IkbdGuest, AnswersAsTheRealOneDoes) {
  constexpr uint8_t kAsk = 0x16;  // a joystick interrogation, which the answers below count
  const Bytes kAnswer = {0xFD, 0x00, 0x00};
  // The requests also serve as parameters, so the answers show how many bytes a command took. 0x19
  // takes six, and of seven requests just the last is answered. 0x20 takes an address, a count and
  // that many bytes: with a count of 2, four requests are swallowed and the fifth is answered.
  const struct {
    Bytes sent;
    Bytes answers;
  } cases[] = {
      {{0x80, 0x01}, {0xF1}},
      {{0x80, 0x02, kAsk}, kAnswer},
      {{0x17, kAsk, kAsk}, kAnswer},
      {{0x19, kAsk, kAsk, kAsk, kAsk, kAsk, kAsk, kAsk}, kAnswer},
      {{0x20, kAsk, kAsk, 0x02, kAsk, kAsk, kAsk}, kAnswer},
      {{0x20, kAsk, kAsk, 0x00, kAsk}, kAnswer},
      {{0x21, kAsk, kAsk, kAsk}, kAnswer},
      {{0x22, kAsk, kAsk, kAsk}, kAnswer},
      {{0x1B, kAsk, kAsk, kAsk, kAsk, kAsk, kAsk, kAsk}, kAnswer},
      {{0x1C}, {0xFC, 0x26, 0x12, 0x20, 0x22, 0x58, 0x18}},
  };
  for (const auto& [sent, answers] : cases) {
    SCOPED_TRACE(testing::PrintToString(sent));
    Guest guest("ikbd_replies");
    // The clock answers with two decimal digits a byte, so 2026 reads 0x26 and 58 minutes 0x58.
    guest.input().SetTime(local_days{2026y / December / 20} + 22h + 58min + 18s);
    PokeWord(kGuestArguments, sent.size());
    PokeBytes(kGuestArguments + 2, sent);
    guest.RunUntilDone();
    // The guest stores the number of answers ahead of them, so a surplus answer fails the
    // comparison just as a lost one does.
    EXPECT_EQ(PeekBytes(kGuestResults + 2, PeekWord(kGuestResults)), answers);
  }
}

}  // namespace
