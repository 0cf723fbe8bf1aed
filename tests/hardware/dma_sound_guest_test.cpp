// The STE's DMA sound and the microwire as guest programs drive them: double-buffered frames, frame
// ends on timer A and GPIP 7, the rates, and the LMC1992's levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "common/byte_order.h"
#include "hardware/samples.h"
#include "hardware/timing.h"
#include "support/guest.h"

namespace {

constexpr double kCpuClockHz = 8021247;

TEST(DmaSoundGuest, ADoubleBufferedReplayMovesToTheNextFrameAtTheEndOfThisOne) {
  // Each buffer is a half-open range, so frame A gives counters from 0x10000 to 0x101FF, and a
  // reading of 0x10200 fails.
  constexpr uint32_t kFrameA = 0x10000, kFrameB = 0x20000, kLength = 512;
  Guest guest("dma_double_buffer", kMachineSte);
  guest.RunUntilDone();
  // Once a reading falls in B, this stays true and a later one in A fails. The test doesn't fix
  // which reading is the first in B, just that one of the 64 is.
  bool reachedB = false;
  for (int i = 0; i < 64; ++i) {
    const uint32_t counter = PeekLong(kGuestResults + 4 * i);
    SCOPED_TRACE(testing::Message() << "read " << i << ": " << std::hex << counter);
    const bool inA = counter >= kFrameA && counter < kFrameA + kLength;
    const bool inB = counter >= kFrameB && counter < kFrameB + kLength;
    EXPECT_TRUE(inA || inB);
    EXPECT_FALSE(reachedB && inA) << "frame B loops on itself";
    reachedB |= inB;
  }
  EXPECT_TRUE(reachedB);
}

TEST(DmaSoundGuest, FrameEndsCountOnTimerAAndShowOnGpip7) {
  Guest guest("dma_frame_ends", kMachineSte);
  guest.RunUntilDone(80);
  EXPECT_NEAR(PeekLong(kGuestResults), 50.0 * kCyclesPerFrame / 16000 / 2, 1);
  EXPECT_EQ(PeekBytes(kGuestResults + 4, 5), (Bytes{1, 0, 0, 1, 0}))
      << "GPIP 7 before, at the start, half-way, after; then the control register";
}

TEST(DmaSoundGuest, PulseWidthModeCountsOnlyWhileAFramePlays) {
  Guest guest("dma_pulse_width", kMachineSte);
  guest.RunUntilDone();
  EXPECT_EQ(PeekLong(kGuestResults), 0u) << "stopped";
  // 160000 / 1305 is about 122.6, so a count of 122 or 123 passes.
  EXPECT_NEAR(PeekLong(kGuestResults + 4), 160000.0 / 1305, 1) << "one frame";
}

TEST(DmaSoundGuest, TheModeReadsBackAsWritten) {
  Guest guest("dma_mode_read", kMachineSte);
  guest.RunUntilDone();
  EXPECT_EQ(PeekBytes(kGuestResults, 6), (Bytes{0x81, 0x83, 0x83, 0x00, 0x00, 0x82}));
}

TEST(DmaSoundGuest, EachRatePlaysAtItsFrequencyAgainstTheVbls) {
  for (const double hertz : {6258.0, 12517.0, 25033.0, 50066.0}) {
    SCOPED_TRACE(hertz);
    Guest guest("dma_rate", kMachineSte);
    // The guest takes the rate as a number from 0 to 3. The frequencies are rounded, so 12517 /
    // 6258 is a little over 2 and its logarithm has to be rounded to give 1.
    PokeWord(kGuestArguments, std::lround(std::log2(hertz / 6258.0)));
    guest.RunUntilDone(60);
    // The count covers 50 video frames, which is close to one second; dividing by their exact
    // length in seconds gives hertz.
    const double measured = PeekLong(kGuestResults) / (50 * kCyclesPerFrame / kCpuClockHz);
    EXPECT_NEAR(measured, hertz, hertz / 100);
  }
}

// What the guest sends: a mask, and the data.
struct Command {
  uint16_t mask, data;
};

enum Source : uint16_t { kDmaMono = 1, kDmaStereo = 2, kYm = 4 };

// Half the distance from the lowest to the highest sample, once the sound has settled.
double Amplitude(std::vector<Command> commands, Source source) {
  // A new machine for each call keeps one case's volumes out of the next.
  Guest guest("microwire", kMachineSte);
  // Big-endian words: the number of commands, a mask and data for each, then the source. One
  // command of 0x07FF and 0x054A for kDmaMono becomes 00 01 07 FF 05 4A 00 01.
  std::vector<uint8_t> arguments = {0, static_cast<uint8_t>(commands.size())};
  for (const auto [mask, data] : commands) {
    arguments.insert(arguments.end(),
                     {HighByte(mask), LowByte(mask), HighByte(data), LowByte(data)});
  }
  arguments.insert(arguments.end(), {0, static_cast<uint8_t>(source)});
  PokeBytes(kGuestArguments, arguments);
  guest.RunUntilDone();
  guest.RunFrames(20);
  // The last 10 of the 20 frames just run, so that the start of the sound and the commands'
  // changes of level stay out of the measurement.
  const auto settled = std::span(guest.sound()).last(10 * kSamplesPerFrame);
  const auto [lowest, highest] = std::ranges::minmax(settled);
  return (highest - lowest) / 2.0;
}

// Atari's documents send a command in the low 11 bits; EmuTOS sends it one bit up, with a 1 below.
constexpr uint16_t kAtariMask = 0x07FF, kEmuTosMask = 0x0FFE;
// 0x054A becomes 0x0A95. Bit 0 lies outside kEmuTosMask, so the added 1 is not part of the
// command.
constexpr uint16_t EmuTos(uint16_t command) { return command << 1 | 1; }

TEST(DmaSoundGuest, TheMicrowireSetsTheLevelsInTwoDecibelSteps) {
  // The amplitudes without any command, one for each source, are what the levels below are
  // measured against.
  const std::map<Source, double> full = {
      {kDmaMono, Amplitude({}, kDmaMono)},
      {kDmaStereo, Amplitude({}, kDmaStereo)},
      {kYm, Amplitude({}, kYm)},
  };
  // A 98 Hz square wave through the output's high-pass swings about a tenth further than it steps.
  EXPECT_NEAR(full.at(kDmaStereo) / (64 * 256), 1.11, 0.03)
      << "0 dB until a system sends its set-up";
  EXPECT_NEAR(full.at(kDmaMono), full.at(kDmaStereo), 64) << "mono is as loud as a stereo pair";
  // Loud enough for the ratios below: at 4000, their tolerance of 0.01 is still 40 steps of the
  // output.
  EXPECT_GT(full.at(kYm), 4000);

  constexpr double kSilent = 0;
  // 0x054A carries level 10 and means -20 dB, 0x0540 carries 0 and means -40 dB: 2 dB a step. As
  // amplitudes, -20 dB is 0.1 and -12 dB is 0.251. With the left side alone at -40 dB, the mix of
  // both is (0.01 + 1) / 2 = 0.505.
  const struct {
    const char* what;
    std::vector<Command> commands;
    Source source;
    double level;  // of the amplitude at 0 dB
  } cases[] = {
      {"left and right at -20 dB", {{kAtariMask, 0x054A}, {kAtariMask, 0x050A}}, kDmaStereo, 0.1},
      {"the same as EmuTOS sends them",
       {{kEmuTosMask, EmuTos(0x054A)}, {kEmuTosMask, EmuTos(0x050A)}},
       kDmaMono,
       0.1},
      {"master at -12 dB", {{kEmuTosMask, EmuTos(0x04E2)}}, kDmaStereo, 0.251},
      {"left alone at -40 dB", {{kAtariMask, 0x0540}}, kDmaMono, 0.505},
      {"master at -80 dB", {{kAtariMask, 0x04C0}}, kDmaMono, kSilent},
      {"the YM at -12 dB", {{kAtariMask, 0x0400}}, kYm, 0.251},
      {"the YM mixed", {{kAtariMask, 0x0401}}, kYm, 1},
      {"no YM", {{kAtariMask, 0x0402}}, kYm, kSilent},
      {"the YM under the master volume", {{kAtariMask, 0x04E2}}, kYm, 0.251},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const double amplitude = Amplitude(test.commands, test.source);
    // An exact comparison works here, because the level comes straight from the table and is never
    // computed.
    if (test.level == kSilent) {
      EXPECT_LE(amplitude, 2) << "no more than the lowest bits";
    } else {
      // Dividing by the same source's full amplitude cancels the high-pass filter's overshoot and
      // the sources' different loudness.
      EXPECT_NEAR(amplitude / full.at(test.source), test.level, 0.01);
    }
  }
}

}  // namespace
