/*
 * Drives the DMA sound chip through its register table, with a cycle given for each access, and
 * checks the counter, the control bits and the mixed samples. A test stores sample bytes in RAM,
 * writes the addresses and the mode, and starts play; cycles count from the start of the current
 * video frame. FinishFrame then closes that frame, mixes it and opens the next, so a second call
 * shows what carried over. The fixture allocates the RAM before each test, since both the chip and
 * Store need it.
 */
#include "hardware/dma_sound.h"

#include <gmock/gmock.h>

#include <vector>

#include "common/byte_order.h"
#include "hardware/chip_page.h"
#include "hardware/memory_block.h"
#include "hardware/timing.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using Samples = std::vector<int32_t>;

constexpr uint8_t kControl = 0x00, kStart = 0x02, kCounter = 0x08, kEnd = 0x0E, kMode = 0x20,
                  kMicrowire = 0x22;
constexpr uint16_t kOnce = 1, kLoop = 3;
// The low two bits choose the rate, from 0 for a period of 1280 cycles to 3 for 160; bit 7 selects
// mono.
constexpr uint16_t kStereoFast = 0x03, kMonoSlow = 0x80, kMonoFast = 0x83;
constexpr int kFastPeriod = 160;
// The whole fast periods in a video frame. Mixing into this many samples gives one output sample
// for each one fetched, so tests can name them singly.
constexpr int kFastSamples = 1001;

const ChipPage kChip = {kDmaSoundRegisters};

void WriteAddress(uint8_t offset, uint32_t address, int32_t cycle = 0) {
  // High, middle and low byte go to three successive words: 0x10004 is written as 0x01, 0x00,
  // 0x04.
  for (int i = 0; i < 3; ++i) kChip.SetWord(offset + 2 * i, address >> (16 - 8 * i) & 0xFF, cycle);
}

uint32_t ReadAddress(uint8_t offset, int32_t cycle) {
  uint32_t address = 0;
  // LowByte is needed because the counter's words read with ones in their high byte.
  for (int i = 0; i < 3; ++i) address = address << 8 | LowByte(kChip.Word(offset + 2 * i, cycle));
  return address;
}

void Start(uint32_t start, uint32_t end, uint16_t mode, uint16_t control) {
  WriteAddress(kStart, start);
  WriteAddress(kEnd, end);
  kChip.SetWord(kMode, mode);
  // Control comes last, so that play begins with the addresses and the mode already in place.
  kChip.SetWord(kControl, control);
}

void Store(uint32_t address, std::initializer_list<int8_t> bytes) {
  for (const int8_t byte : bytes) StoreSwapped(g_ramBase, address++, byte);
}

// Ends the frame, mixes it into `count` samples and gives the first `wanted` of those.
Samples FinishFrame(size_t wanted, size_t count = kFastSamples) {
  Samples samples(count);
  DmaSound_EndFrame();
  DmaSound_MixInto(samples);
  DmaSound_BeginFrame();
  // Cut after the mix, not before: a shorter buffer would have the whole frame squeezed into it.
  samples.resize(wanted);
  return samples;
}

class DmaSound : public testing::Test {
  void SetUp() override { ASSERT_TRUE(MemoryBlock_Allocate()); }
  void TearDown() override { MemoryBlock_Free(); }
};

TEST_F(DmaSound, PlaysMonoOnceInAddressOrder) {
  Store(0x10000, {1, -2, 127, -128, 99});
  // The end address is exclusive: the 99 at 0x10004 must not be heard.
  Start(0x10000, 0x10004, kMonoFast, kOnce);
  // The counter moves by words even in mono, so it stays put until two samples of 160 cycles have
  // passed.
  EXPECT_EQ(ReadAddress(kCounter, 2 * kFastPeriod - 1), 0x10000u);
  EXPECT_EQ(ReadAddress(kCounter, 2 * kFastPeriod), 0x10002u);
  EXPECT_EQ(kChip.Word(kControl, 4 * kFastPeriod - 1), kOnce);
  EXPECT_EQ(kChip.Word(kControl, 4 * kFastPeriod), 0);
  EXPECT_EQ(ReadAddress(kCounter, 9999), 0x10000u);
  EXPECT_THAT(FinishFrame(6), ElementsAre(256, -512, 32512, -32768, 0, 0));
  EXPECT_THAT(FinishFrame(kFastSamples), Each(0));
}

TEST_F(DmaSound, ANewStartWaitsForTheNextLoop) {
  Store(0x100, {1, 2, 3, 4});
  Start(0x100, 0x104, kMonoFast, kLoop);
  WriteAddress(kStart, 0x102, 10);
  EXPECT_THAT(FinishFrame(8), ElementsAre(256, 512, 768, 1024, 768, 1024, 768, 1024));
}

// Gains in 256ths of a byte: 0 dB is 128, -20 dB 12.8, -32 dB 3.2.
TEST_F(DmaSound, TheMicrowireSetsTheVolumesAtTheirCycle) {
  Store(0x100, {1, -10});
  Start(0x100, 0x102, kStereoFast, kLoop);
  kChip.SetWord(kMicrowire + 2, 0x07FF);
  kChip.SetWord(kMicrowire, 0x054A, 2 * kFastPeriod);  // left -20 dB, ahead of that cycle's sample
  kChip.SetWord(kMicrowire, 0x050A, 3 * kFastPeriod);  // right -20 dB
  kChip.SetWord(kMicrowire, 0x04E2, 4 * kFastPeriod);  // master -12 dB
  EXPECT_EQ(kChip.Word(kMicrowire, 4 * kFastPeriod), 0);
  // Sample n comes at cycle (n + 1) * 160, so the command at cycle 320 already applies to the
  // second one. There the left side is 1 * 12.8 * 256, about 3277, and the right still -10 * 128 *
  // 256. The shift rounds down, which gives -1268.
  EXPECT_THAT(FinishFrame(4), ElementsAre((32768 - 327680) >> 8, (3277 - 327680) >> 8,
                                          (3277 - 32770) >> 8, (822 - 8220) >> 8));
}

// A sample period runs on over the end of a video frame, so a frame fetches one sample more now and
// then.
TEST_F(DmaSound, EachRateIsStretchedOverTheMix) {
  // A slow ramp, one step every 10 bytes, so that a sample's value tells how far play has come.
  for (int i = 0; i < 2000; ++i) Store(0x100 + i, {static_cast<int8_t>(i / 10)});
  uint16_t mode = kMonoSlow;
  for (const int period : {1280, 640, 320, 160}) {
    Start(0x100, 0x1000, mode++, kOnce);
    const int fetched = kCyclesPerFrame / period;
    EXPECT_NEAR(ReadAddress(kCounter, kCyclesPerFrame), 0x100 + fetched, 2) << period;
    const Samples samples = FinishFrame(881, 881);
    // At the fastest rate 1001 * 450 / 881 is 511, on step 51 of the ramp, so about 13056 is
    // expected, give or take one step.
    EXPECT_NEAR(samples[450], fetched * 450 / 881 / 10 * 256, 256) << period;
    EXPECT_NEAR(samples[880], fetched / 10 * 256, 256) << period;
  }
}

TEST_F(DmaSound, AFasterRateEndsAnOverduePeriodAtOnce) {
  Start(0x100, 0x200, 0, kOnce);
  // At cycle 1000 the first period of 1280 is still running but already longer than the new 160,
  // so it ends there and the next ends at 1160.
  kChip.SetWord(kMode, kStereoFast, 1000);
  EXPECT_EQ(ReadAddress(kCounter, 1000), 0x102u);
  EXPECT_EQ(ReadAddress(kCounter, 1159), 0x102u);
  EXPECT_EQ(ReadAddress(kCounter, 1160), 0x104u);
}

TEST_F(DmaSound, WrapsAtTheTopOfRamEvenInsideAStereoSample) {
  Store(0x3FFFFE, {1, 2});
  Store(0, {3, 4, 5});
  Start(0xFFFFFF, 0x100, kMonoFast, kOnce);
  // The switch comes after one mono byte, which leaves the stereo pair split: 2 at 0x3FFFFF and 3
  // at address 0.
  kChip.SetWord(kMode, kStereoFast, kFastPeriod + 1);
  // The address loses its bits above 4 MB and its lowest bit.
  EXPECT_EQ(ReadAddress(kStart, kFastPeriod + 1), 0x3FFFFEu);
  EXPECT_THAT(FinishFrame(3), ElementsAre(256, (2 + 3) * 128, (4 + 5) * 128));
}

TEST_F(DmaSound, WritesPastTheLastCycleReachTheNextFrame) {
  Store(0x100, {1, 2, 3, 4});
  Start(0x100, 0x104, kMonoFast, 0);
  WriteAddress(kStart, 0x102, kCyclesPerFrame + 4);
  kChip.SetWord(kControl, kOnce, kCyclesPerFrame + 8);
  EXPECT_THAT(FinishFrame(kFastSamples), Each(0));
  EXPECT_THAT(FinishFrame(3), ElementsAre(768, 1024, 0));
}

TEST_F(DmaSound, AReadFarPastTheLastCycleOverrunsNothing) {
  Store(0x100, {1, 1});
  Start(0x100, 0x102, kMonoFast, kLoop);
  // The read brings the chip up to date far beyond a frame's worth of samples. Both bytes are 1,
  // so the mix is 256 wherever the loop stands.
  kChip.Word(kCounter, INT32_MAX);
  EXPECT_THAT(FinishFrame(4096, 4096), Each(256));
}

TEST_F(DmaSound, LosesNoWriteOnASaturatedBus) {
  for (int cycle = 0; cycle < kCyclesPerFrame; cycle += 4) {
    kChip.SetWord(kMicrowire + 2, cycle / 4, cycle);
  }
  EXPECT_EQ(kChip.Word(kMicrowire + 2, kCyclesPerFrame), kCyclesPerFrame / 4 - 1);
}

TEST_F(DmaSound, AResetStopsItAndDropsOnlyTheWritesBeforeIt) {
  Start(0x100, 0x200, kMonoFast, kLoop);
  EXPECT_EQ(kChip.Word(kControl, 100), kLoop);
  kChip.SetWord(kControl, kOnce, 104);
  DmaSound_Reset();
  EXPECT_EQ(kChip.Word(kMode, 108), 0);
  // Bits that the mode doesn't have are dropped, so 0xFF reads back as 0x83.
  kChip.SetWord(kMode, 0xFF, 112);
  EXPECT_EQ(kChip.Word(kMode, 116), kMonoFast);
  EXPECT_EQ(kChip.Word(kControl, 120), 0);
}

TEST_F(DmaSound, OnlySomeBytesOfThePageAnswer) {
  for (int offset = 0; offset < 256; ++offset) {
    const bool answers =
        (offset < 0x14 && offset % 2 == 1) || offset == 0x21 || (offset >= 0x22 && offset <= 0x26);
    EXPECT_EQ(kChip.Byte(offset), answers ? 0 : 0xFF) << offset;
  }
  kChip.SetByte(0x11, 0x5A);
  // The counter can't be written, so its low byte stays 0, while the end address at 0x11 keeps its
  // 0x5A.
  kChip.SetByte(0x0B, 0x5A);
  EXPECT_EQ(kChip.Word(0x10), 0x005A);
  EXPECT_EQ(kChip.Word(0x0A), 0xFF00);
}

}  // namespace
