/*
 * Plays a block through SDL's disk driver, which writes the output to a file instead of a sound
 * card, and compares that file with the block. A second test asks for a driver that does not
 * exist.
 */
#include "platform/sound_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <vector>

#include "common/byte_order.h"
#include "support/files.h"

namespace {

TEST(SoundDevice, PlaysAWrappedBlockOnceAndThenFallsSilent) {
  const ScratchFolder folder;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "out.raw", 1);
  auto device = std::get<std::unique_ptr<SoundDevice>>(SoundDevice_Open(44100, 1));

  std::vector<int16_t> block(881);
  std::iota(block.begin(), block.end(), 1);
  // Samples 1 to 596 fill the end of the ring, and the other 285 wrap to its start.
  device->Write(kRingSamples - 596, block);
  device->Play();
  // The cursor is a place in the ring, so steps are summed modulo its size. In three rounds, a
  // block that was not silenced after playing would be heard again.
  for (int played = 0, cursor = 0; played < 3 * kRingSamples;) {
    device->WaitForProgress(cursor);
    const int next = device->PlayCursor().value();
    played += (next - std::exchange(cursor, next) + kRingSamples) % kRingSamples;
  }
  device.reset();

  const Bytes output = ReadFile("out.raw");
  std::vector<int16_t> heard;
  for (size_t at = 0; at < output.size(); at += 2) {
    // Zero is silence; the block counts from 1, so none of its samples is dropped here.
    if (ReadLe16(output, at) != 0) heard.push_back(ReadLe16(output, at));
  }
  std::rotate(block.begin(), block.begin() + 596,
              block.end());  // playing began at the ring's start
  EXPECT_EQ(heard, block);
}

TEST(SoundDevice, SaysWhenThereIsNone) {
  setenv("SDL_AUDIODRIVER", "none", 1);
  EXPECT_EQ(std::get<SoundFailure>(SoundDevice_Open(44100, 1)), SoundFailure::NoDevice);
}

}  // namespace
