#include "hardware/blitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/byte_order.h"
#include "hardware/chip_page.h"
#include "hardware/memory_block.h"
#include "hardware/timing.h"

namespace {

const ChipPage kBlitter{kBlitterRegisters};

struct Walk {
  uint32_t address;
  int16_t xIncrement = 2;
  int16_t yIncrement = 2;
};

class BlitterTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(MemoryBlock_Allocate()); }

  static void Blit(Walk source, Walk destination, uint16_t words, uint16_t rows, int operation) {
    for (const auto& [offset, walk] : {std::pair(0x20, source), std::pair(0x2E, destination)}) {
      kBlitter.SetWord(offset, walk.xIncrement);
      kBlitter.SetWord(offset + 2, walk.yIncrement);
      kBlitter.SetWord(offset + 4, walk.address >> 16);
      kBlitter.SetWord(offset + 6, walk.address);
    }
    kBlitter.SetWord(0x36, words);
    kBlitter.SetWord(0x38, rows);
    kBlitter.SetByte(0x3B, operation);
    kBlitter.SetWord(0x3C, 0xC005);
    EXPECT_EQ(kBlitter.Word(0x3C), 0x4005);
  }

  static std::vector<uint16_t> Words(uint32_t address, size_t count) {
    std::vector<uint16_t> words(count);
    for (size_t i = 0; i < count; ++i) words[i] = LoadSwapped<uint16_t>(g_ramBase, address + 2 * i);
    return words;
  }
};

TEST_F(BlitterTest, DoesAllSixteenOperations) {
  constexpr int kS = 0x1234, kD = 0x0FF0;
  const std::vector<int> results = {0,       kS & kD,  kS & ~kD,  kS,       ~kS & kD, kD,
                                    kS ^ kD, kS | kD,  ~kS & ~kD, ~kS ^ kD, ~kD,      kS | ~kD,
                                    ~kS,     ~kS | kD, ~kS | ~kD, 0xFFFF};
  for (int operation = 0; operation < 16; ++operation) {
    StoreSwapped(g_ramBase, 0x100, MakeLong(kS, kD));
    Blit({0x100}, {0x102}, 1, 1, 0xF0 | operation);
    EXPECT_EQ(Words(0x102, 1)[0], results[operation] & 0xFFFF) << operation;
  }
}

TEST_F(BlitterTest, WalksRowsEitherWayAndIgnoresUnusedAddressBits) {
  for (uint16_t i = 0; i < 8; ++i) StoreSwapped<uint16_t>(g_ramBase, 0x100 + 2 * i, i + 1);
  Blit({0xFF000101, 3, 7}, {0x20A, -2, -4}, 2, 2, 3);
  EXPECT_EQ(Words(0x200, 7), (std::vector<uint16_t>{0, 6, 5, 0, 2, 1, 0}));
  EXPECT_EQ(kBlitter.Word(0x38), 2) << "the counts stay as they were written";
}

TEST_F(BlitterTest, CountOfZeroIs65536) {
  Blit({0}, {0x10000}, 0, 1, 15);
  EXPECT_EQ(Words(0x2FFFE, 2), (std::vector<uint16_t>{0xFFFF, 0}));
  Blit({0}, {0x40000}, 1, 0, 15);
  EXPECT_EQ(Words(0x5FFFE, 2), (std::vector<uint16_t>{0xFFFF, 0}));
}

TEST_F(BlitterTest, HugeBlitStaysInRamAndUsesUpTheFrame) {
  constexpr int kWordsInAFrame = 16 * kCyclesPerFrame / 4;
  constexpr int kWordsToTheTop = (0x1000000 - 0xFC0000) / 2;
  Blit({0}, {0xFC0000}, 0, 0, 15);  // through the ROM, round the top of the bus and on in RAM
  EXPECT_EQ(std::count(g_romBase, g_romBase + kRomAreaSize, 0), kRomAreaSize);
  EXPECT_EQ(std::count(g_ramBase, g_ramBase + kMaxRamSize, 0xFF),
            2 * (kWordsInAFrame - kWordsToTheTop));

  Blit({0}, {0x100}, 1, 1, 0);
  EXPECT_EQ(Words(0x100, 1)[0], 0xFFFF);
  Blitter_BeginFrame();
  Blit({0}, {0x100}, 1, 1, 0);
  EXPECT_EQ(Words(0x100, 1)[0], 0);
}

}  // namespace
