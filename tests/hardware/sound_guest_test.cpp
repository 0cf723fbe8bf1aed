// The sound chip as chip tunes and sample replays drive it, heard at the machine's output.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "cpu/cpu_core.h"
#include "hardware/samples.h"
#include "hardware/timing.h"
#include "hardware/ym2149.h"
#include "support/guest.h"

namespace {

using Sound = std::span<const int16_t>;

// A record of psg_script.s: at a VBL, after some turns of a busy loop, one register write.
struct Write {
  uint16_t vbl;
  uint16_t loops;
  uint8_t reg;
  uint8_t value;
};
constexpr uint8_t kEndOfScript = 0xFF;
constexpr uint8_t kCrash = 0xFE;

void PokeScript(std::vector<Write> script) {
  script.push_back({0, 0, kEndOfScript, 0});
  uint32_t at = kGuestArguments;
  for (const auto& [vbl, loops, reg, value] : script) {
    PokeWord(at, vbl);
    PokeWord(at + 2, loops);
    PokeBytes(at + 4, Bytes{reg, value});
    at += 6;
  }
}

Sound Frames(const Guest& guest, size_t first, size_t count) {
  return Sound(guest.sound()).subspan(first * kSamplesPerFrame, count * kSamplesPerFrame);
}

int Step(Sound sound, size_t i) { return std::abs(sound[i] - sound[i - 1]); }

int CountSteps(Sound sound, int above) {
  int count = 0;
  for (size_t i = 1; i < sound.size(); ++i) count += Step(sound, i) > above;
  return count;
}

int LargestStep(Sound sound) {
  int largest = 0;
  for (size_t i = 1; i < sound.size(); ++i) largest = std::max(largest, Step(sound, i));
  return largest;
}

// The mean step from the last sample of a frame to the first of the next, over the mean step
// elsewhere. A sound that each frame shifts on its own buzzes at 50 Hz.
double FrameEndRatio(Sound sound) {
  double frameEnds = 0;
  double elsewhere = 0;
  for (size_t i = 1; i < sound.size(); ++i) {
    (i % kSamplesPerFrame == 0 ? frameEnds : elsewhere) += Step(sound, i);
  }
  const size_t ends = (sound.size() - 1) / kSamplesPerFrame;
  return (frameEnds / ends) / (elsewhere / (sound.size() - 1 - ends));
}

// Hi-hats and snares. The register shifts faster than the samples come, so that about every
// other sample changes.
TEST(SoundGuest, NoiseIsHeardAtPeriods0To2) {
  for (const uint8_t period : {0, 1, 2}) {
    SCOPED_TRACE(period);
    Guest guest("psg_script");
    PokeScript({{2, 0, kYmMixer, 0x37}, {2, 0, kYmVolumeA, 15}, {2, 0, kYmNoisePeriod, period}});
    guest.RunFrames(7);
    const Sound sound = Frames(guest, 2, 5);
    EXPECT_GT(CountSteps(sound, 2000), std::ssize(sound) / 4);
  }
}

// At period 0 it runs as at period 1: a triangle every 11 samples.
TEST(SoundGuest, TheEnvelopeMovesAtPeriod0) {
  Guest guest("psg_script");
  PokeScript({{2, 0, kYmMixer, 0x3F},
              {2, 0, kYmEnvelopeFine, 0},
              {2, 0, kYmEnvelopeCoarse, 0},
              {2, 0, kYmVolumeA, 0x10},
              {2, 0, kYmEnvelopeShape, 10}});
  guest.RunFrames(7);
  const Sound sound = Frames(guest, 2, 5);
  EXPECT_GT(CountSteps(sound, 100), std::ssize(sound) / 2);
}

// A volume stepped from 15 to 0 in the middle of a frame and held: the output steps once each
// way and then fades, frame end or not.
TEST(SoundGuest, AHeldLevelFadesWithoutAJumpAtAFrameEnd) {
  Guest guest("psg_script");
  PokeScript({{2, 0, kYmMixer, 0x3F}, {2, 0, kYmVolumeA, 15}, {5, 4000, kYmVolumeA, 0}});
  guest.RunFrames(12);
  const Sound sound = Frames(guest, 1, 11);
  for (size_t i = kSamplesPerFrame; i < sound.size(); i += kSamplesPerFrame) {
    EXPECT_LT(Step(sound, i), 40) << "at the end of frame " << i / kSamplesPerFrame;
  }
  // Each step is spread over three samples by the low-pass.
  EXPECT_LE(CountSteps(sound, 40), 6);
  EXPECT_GT(LargestStep(sound), 6000);
}

// The machine is switched on, and later reset by the CPU halting, as the main loop does. Each
// reset silences the chip at its own cycle, and what the program then writes stands. The tune
// writes its set-up again in frame 2, so that each part of the test stands on its own.
TEST(SoundGuest, WritesAfterAResetInTheSameFrameStand) {
  Guest guest("psg_script");
  PokeScript({{0, 0, kYmToneFineA, 100},
              {0, 0, kYmMixer, 0x3E},
              {0, 0, kYmVolumeA, 15},
              {3, 0, kYmMixer, 0x3E},
              {3, 0, kYmVolumeA, 15},
              {4, 5000, kCrash, 0}});  // in frame 3
  guest.RunFrames(3);
  ASSERT_EQ(Machine_RunFrame(), kCpuHalted);
  const auto reset = static_cast<size_t>((3 + g_cpu.frameCycle / double{kCyclesPerFrame}) *
                                         kSamplesPerFrame);  // the sample it falls in
  Emu_Reset(/*cold=*/true);
  PokeScript({{0, 2000, kYmVolumeA, 12}, {0, 0, kYmMixer, 0x3E}});  // 20000 cycles later
  guest.RunFrames(4);

  const Sound sound = guest.sound();
  EXPECT_GT(LargestStep(Frames(guest, 1, 1)), 6000) << "the tone set after switching on";
  EXPECT_GT(LargestStep(sound.subspan(3 * kSamplesPerFrame, reset - 3 * kSamplesPerFrame)), 6000)
      << "the tone before the reset";
  EXPECT_LT(LargestStep(sound.subspan(reset + 3, 90)), 40) << "the silence after it";
  const int after = LargestStep(Frames(guest, 5, 2));
  EXPECT_GT(after, 1500) << "the tone set after the reset";
  EXPECT_LT(after, 3000);
}

// A drum played through a volume register, which swings further in some frames than in others.
// Few of its steps fall at a frame end, so the ratio wanders about 1; centring each frame on its
// own gives 30 and more.
TEST(SoundGuest, ASampleReplayHasNoBuzzAtTheFrameRate) {
  Guest guest("volume_replay");
  guest.RunFrames(105);
  EXPECT_LT(FrameEndRatio(Frames(guest, 5, 100)), 3);
}

}  // namespace
