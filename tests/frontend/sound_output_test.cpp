/*
 * Drives the sound output against a fake card whose play cursor, failures and buffer loss the
 * tests control. Blocks go into a ring of 4096 samples, and a waiting write holds on until the
 * cursor has freed enough room. Each test installs its own device or failure first, since the
 * output is reached through free functions that share state.
 */
#include "frontend/sound_output.h"

#include <gmock/gmock.h>

#include <chrono>
#include <numeric>

#include "frontend/fake_devices.h"
#include "hardware/samples.h"

namespace {

using testing::ElementsAre;

// 1, 2, 3 and so on.
std::vector<int16_t> Ramp(int length) {
  // Neighbouring samples differ and none is 0, so a lost, repeated or silent sample shows. The
  // longest ramp here, 30 * 1024 = 30720, still fits in 16 bits.
  std::vector<int16_t> samples(length);
  std::iota(samples.begin(), samples.end(), 1);
  return samples;
}

TEST(SoundOutput, WaitingWritesComeOutWholeAndInOrder) {
  const struct {
    int block;
    int cardStep;
  } cases[] = {
      {kSamplesPerFrame, 512},
      {kSamplesPerFrame, 309},  // the first step makes exactly the room for the fifth block
      {1024, 512},              // four blocks are exactly the ring
  };
  for (const auto& [block, cardStep] : cases) {
    FakeSound& device = Install<FakeSound>(SoundOutput_Init);
    device.step = cardStep;
    const std::vector<int16_t> sound = Ramp(30 * block);
    for (size_t at = 0; at < sound.size(); at += block) {
      SoundOutput_Write(std::span(sound).subspan(at, block), /*wait=*/true);
    }
    // Plays what is still in the ring after the last write; the waits have played the rest.
    device.Advance(sound.size() - device.played.size());
    EXPECT_TRUE(device.played == sound) << block << " by " << cardStep;
  }
}

TEST(SoundOutput, AWaitEndsWhenNoRoomCanCome) {
  FakeSound& device = Install<FakeSound>(SoundOutput_Init);
  // Leaves 96 of the 4096 samples free, too few for a frame, so the next write would have to wait.
  SoundOutput_Write(Ramp(4000), /*wait=*/false);
  SoundOutput_Stop();
  SoundOutput_Write(Ramp(kSamplesPerFrame), /*wait=*/true);
  EXPECT_EQ(device.waits, 0);

  SoundOutput_Restart();
  SoundOutput_Write(Ramp(4000), /*wait=*/false);
  device.cursorFails = true;
  SoundOutput_Write(Ramp(kSamplesPerFrame), /*wait=*/true);
  EXPECT_THAT(device.blocks, ElementsAre(4000, 4000));
}

TEST(SoundOutput, SamplesPlayedNeedsTwoGoodReadings) {
  FakeSound& device = Install<FakeSound>(SoundOutput_Init);
  const auto playedAt = [&](int cursor) {
    device.cursor = cursor;
    device.cursorFails = cursor < 0;
    return SoundOutput_SamplesPlayed();
  };
  // A braced list is evaluated from left to right, so the cursor readings happen in this order.
  // From 4000 to 50 it wraps: 4096 - 4000 + 50 = 146. The failed reading also forgets the one
  // before it, so 90 only starts afresh and 99 gives 9.
  EXPECT_THAT((std::vector{playedAt(4000), playedAt(50), playedAt(-1), playedAt(90), playedAt(99)}),
              ElementsAre(0, 146, 0, 0, 9));
  SoundOutput_Restart();
  EXPECT_EQ(playedAt(700), 0);
}

TEST(SoundOutput, ALostBufferIsRestoredOrItsBlockDropped) {
  FakeSound& device = Install<FakeSound>(SoundOutput_Init);
  device.lost = true;
  device.playing = device.restorable = false;
  SoundOutput_Write(Ramp(3), /*wait=*/false);
  device.restorable = true;
  SoundOutput_Write(Ramp(2), /*wait=*/false);
  // The 0 in third place shows that the first block, 1, 2, 3, was dropped and not kept for later.
  device.Advance(3);
  EXPECT_TRUE(device.playing);
  EXPECT_THAT(device.played, ElementsAre(1, 2, 0));
}

// A lower bound only, which no load can break.
TEST(SoundOutput, WithNoCardTheClockKeepsTheMachineFromRacing) {
  const BoxLog log;
  SoundOutput_Init(SoundFailure::NoDevice);
  const auto start = std::chrono::steady_clock::now();
  SoundOutput_Restart();
  for (int frame = 0; frame < 10; ++frame) {
    SoundOutput_Write(Ramp(SoundOutput_SamplesPlayed()), /*wait=*/true);
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(199));
}

}  // namespace
