#include "hardware/sound_mix.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "hardware/chip_page.h"
#include "hardware/dma_sound.h"
#include "hardware/drive_noise.h"
#include "hardware/drive_sounds.h"
#include "hardware/memory_block.h"
#include "hardware/psg.h"
#include "hardware/ym2149.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using Samples = std::vector<int32_t>;

Samples MixFrame(int count = kSamplesPerFrame) {
  DmaSound_EndFrame();
  const std::span<const int16_t> samples = Sound_MixFrame(count);
  Sound_FinishFrame();
  return {samples.begin(), samples.end()};
}

// The DMA sound in stereo, through a RAM that holds nothing but `byte`.
void PlayConstant(int8_t byte) {
  std::fill_n(g_ramBase, kMaxRamSize, byte);
  ChipPage{kDmaSoundRegisters}.SetByte(0x01, 3);  // play, in a loop
}

class SoundMix : public testing::Test {
  void SetUp() override {
    ASSERT_TRUE(MemoryBlock_Allocate());
    g_lowPassEnabled = false;
    g_ymSoundEnabled = g_diskSoundEnabled = g_dacSoundEnabled = true;
    g_fastDisk = false;
    Sound_ResetFilters();
  }
  void TearDown() override { MemoryBlock_Free(); }
};

// The last sample of a frame, from filters at rest, in which the YM2149 steps up half-way.
int LastSample(bool ym, bool disk, bool fastDisk, bool dac) {
  g_ymSoundEnabled = ym;
  g_diskSoundEnabled = disk;
  g_fastDisk = fastDisk;
  g_dacSoundEnabled = dac;
  g_psgWrites.Append(0, kYmVolumeA, 0);
  g_psgWrites.Append(80000, kYmVolumeA, 15);
  g_driveStepSample.Play();
  Sound_ResetFilters();
  return MixFrame().back();
}

// The filter that takes out what the sources hold is linear, so the parts add up.
TEST_F(SoundMix, AddsTheSourcesThatAreSwitchedOn) {
  PlayConstant(2);
  const int ym = LastSample(true, false, false, false);
  const int disk = LastSample(false, true, false, false);
  const int dac = LastSample(false, false, false, true);
  EXPECT_NEAR(ym, 16352 * 0.65, 50);  // the step, faded over 440 samples
  EXPECT_NE(disk, 0);
  EXPECT_GT(dac, 150);  // 512 held over the frame, faded to 0.42 of it
  EXPECT_NEAR(LastSample(true, true, false, true), ym + disk + dac, 2);
  EXPECT_NEAR(LastSample(true, true, true, false), ym, 1);
  EXPECT_EQ(LastSample(false, false, false, false), 0);
}

// A frame centred on its own made a held volume jump back at the frame's end: it must step once
// and fade.
TEST_F(SoundMix, AHeldLevelStepsOnceAndFades) {
  g_dacSoundEnabled = false;
  g_diskSoundEnabled = false;
  g_psgWrites.Append(80000, kYmVolumeA, 15);
  Samples sound = MixFrame();
  for (int frame = 0; frame < 20; ++frame) {
    if (frame == 10) g_psgWrites.Append(30000, kYmVolumeA, 0);
    const Samples samples = MixFrame();
    sound.insert(sound.end(), samples.begin(), samples.end());
  }
  std::vector<int> steps;
  for (size_t i = 1; i < sound.size(); ++i) {
    if (std::abs(sound[i] - sound[i - 1]) > 20) steps.push_back(sound[i] - sound[i - 1]);
  }
  EXPECT_THAT(steps, ElementsAre(16383 - 31, -(16383 - 31)));
  EXPECT_LT(std::abs(sound.back()), 200);
}

// The DMA sound's samples are signed, but a replay that holds a level loses it all the same.
TEST_F(SoundMix, TheDmaSoundLosesWhatItHolds) {
  g_ymSoundEnabled = false;
  PlayConstant(20);
  EXPECT_EQ(MixFrame().front(), 2 * 20 * 128);  // a stereo pair, each at 0 dB
  Samples last;
  for (int frame = 0; frame < 25; ++frame) last = MixFrame();
  EXPECT_THAT(last, Each(0));
}

// The step sound swings both ways, enough to carry a full-scale DMA sound past either end.
TEST_F(SoundMix, SaturatesAt16Bits) {
  g_driveStepSample.Play();
  PlayConstant(127);
  const Samples high = MixFrame();
  EXPECT_EQ(std::ranges::max(high), 32767);
  EXPECT_GT(std::ranges::min(high), 0);
  PlayConstant(-128);
  const Samples low = MixFrame(kMaxSamplesPerFrame);
  EXPECT_EQ(std::ranges::min(low), -32768);
  EXPECT_LT(std::ranges::max(low), 0);
  EXPECT_EQ(g_mixedSampleCount, kMaxSamplesPerFrame);
}

TEST_F(SoundMix, TheLowPassCarriesOnAcrossFrames) {
  const auto filter = [](Samples block) {
    Sound_LowPassFilter(block);
    return block;
  };
  EXPECT_THAT(filter({-1024}), ElementsAre(-256));
  EXPECT_THAT(filter({-1024, -1024, -1024}), ElementsAre(-768, -1024, -1024));
  EXPECT_THAT(filter({0, 0, 0, 0}), ElementsAre(-768, -256, 0, 0));
}

TEST_F(SoundMix, WritesThatNoMixReachesStillTakeEffectInOrder) {
  const auto volume = [] { return g_ym2149.DumpRegisters().registers[kYmVolumeA]; };
  g_psgWrites.Append(160244, kYmVolumeA, 1);  // just after the last sample
  g_psgWrites.Append(160260, kYmVolumeA, 2);
  MixFrame();
  EXPECT_EQ(volume(), 2);

  g_ymSoundEnabled = false;
  g_psgWrites.Append(100, kYmVolumeA, 3);
  MixFrame();
  EXPECT_EQ(volume(), 3);

  // A frame that is not mixed at all, in which the machine was reset as well.
  g_ymSoundEnabled = true;
  g_psgWrites.Append(100, kYmVolumeA, 4);
  MixFrame();
  Psg_Reset(50);
  g_psgWrites.Append(100, kYmVolumeA, 5);
  Sound_FinishFrame();
  EXPECT_EQ(volume(), 5);
  MixFrame();
  EXPECT_EQ(volume(), 5);
}

TEST(SoundScope, DrawsTheTraceOverTheZeroLine) {
  constexpr int kPitch = 1024;
  std::vector<uint16_t> pixels(kPitch * kFrameHeight);
  const FrameView frame = {pixels.data(), kPitch};
  std::fill_n(g_mixOutput.begin(), 2048, 32767);
  std::fill_n(g_mixOutput.begin() + 2048, 2048, -32768);

  Sound_DrawScope(frame, 7);
  EXPECT_THAT(pixels, Each(0));

  Sound_DrawScope(frame, kMaxSamplesPerFrame);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const bool onTrace = x / 2 == 200 ? y >= 22 && y <= 277 : y == (x < 400 ? 22 : 277);
      ASSERT_EQ(frame.Row(y)[x], onTrace ? 0xFFFF : y == 149 ? 0xFF00 : 0) << x << "," << y;
    }
  }
}

}  // namespace
