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
  }
  void TearDown() override { MemoryBlock_Free(); }
};

TEST_F(SoundMix, AddsTheSourcesThatAreSwitchedOn) {
  struct Case {
    bool ym, disk, fastDisk, dac;
    int sample;
  };
  const int step = kDriveSounds.step[880];
  PlayConstant(2);
  for (const Case& test : {Case{true, true, false, true, 8176 + step + 512},
                           {false, true, false, true, step + 512},
                           {true, false, false, true, 8176 + 512},
                           {true, true, true, false, 8176},
                           {false, false, false, false, 0}}) {
    g_ymSoundEnabled = test.ym;
    g_diskSoundEnabled = test.disk;
    g_fastDisk = test.fastDisk;
    g_dacSoundEnabled = test.dac;
    g_psgWrites.Append(0, kYmVolumeA, 0);
    g_psgWrites.Append(80000, kYmVolumeA, 15);
    g_driveStepSample.Play();
    EXPECT_EQ(MixFrame().back(), test.sample);
  }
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
  g_lowPassEnabled = true;
  PlayConstant(-2);
  EXPECT_THAT(MixFrame(1), ElementsAre(-128));
  EXPECT_THAT(MixFrame(3), ElementsAre(-384, -512, -512));
  g_dacSoundEnabled = false;
  EXPECT_THAT(MixFrame(4), ElementsAre(-384, -128, 0, 0));
}

TEST_F(SoundMix, WritesThatNoMixReachesStillTakeEffectInOrder) {
  const auto volume = [] { return g_ym2149.DumpRegisters().registers[kYmVolumeA]; };
  g_psgWrites.Append(160244, kYmVolumeA, 1);  // just after the last sample
  g_psgWrites.Append(160260, kYmVolumeA, 2);
  EXPECT_THAT(MixFrame(), Each(0));
  EXPECT_EQ(volume(), 2);

  g_ymSoundEnabled = false;
  g_psgWrites.Append(100, kYmVolumeA, 3);
  MixFrame();
  EXPECT_EQ(volume(), 3);

  // A frame that is not mixed at all, in which the machine was reset as well.
  g_ymSoundEnabled = true;
  g_psgWrites.Append(100, kYmVolumeA, 4);
  MixFrame();
  g_ym2149.RequestReset();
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
