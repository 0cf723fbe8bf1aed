// The memory map, the images that are loaded into it, and the resets.

#include "machine/machine.h"

#include <gtest/gtest.h>

#include "cpu/cpu_core.h"
#include "hardware/memory_block.h"
#include "machine/tos.h"
#include "support/guest.h"

namespace {

class MachineTest : public testing::Test {
 protected:
  static uint16_t Read(uint32_t address) { return Cpu_DebugReadWord(address); }

  // Makes an image of 0x11 bytes whose header names the base, and loads it through a file, as a
  // real image would be. The size must reach past the base address field.
  static void LoadTos(uint32_t base, size_t size) {
    Bytes image(size, 0x11);
    // The field is big-endian: 0xE00000 is stored as 00 E0 00 00.
    for (int i = 0; i < 4; ++i) image[kTosBaseAddressOffset + i] = base >> (24 - 8 * i);
    WriteFile("tos", image);
    Tos_LoadImage("tos");
  }

  // Members are built in this order, so the folder exists before the guest and outlasts it.
  const ScratchFolder folder_;
  Guest guest_{"idle"};
};

TEST_F(MachineTest, TosIsMappedWhereItsHeaderSays) {
  for (const uint32_t base : {0x400000, 0xE00000, 0xFB8000}) {
    LoadTos(base, kRomAreaSize);
    ASSERT_TRUE(g_tosLoaded);
    EXPECT_EQ(Read(base + 8), base >> 16);
    EXPECT_EQ(Read(base + kRomAreaSize - 2), 0x1111);
    // The first eight bytes of the image also appear at the bottom of RAM, where the 68000 fetches
    // its reset vectors. The ninth byte is still 0, so no more than that was copied.
    EXPECT_EQ(PeekBytes(0, 9), (Bytes{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0}));
  }
  // The last image went to 0xFB8000, so the mapping at 0xE00000 from the round before must be
  // gone.
  EXPECT_EQ(Read(0xE00000), 0xFFFF);
}

TEST_F(MachineTest, BadTosChangesNoMemory) {
  // One range covers RAM and everything up to the end of the cartridge area, which relies on both
  // lying in one block with the RAM first.
  const auto memory = [] { return Bytes(g_ramBase, g_cartBase + kCartridgeSize); };
  const Bytes before = memory();
  // In order: a byte too short, a byte too long, an odd base, a base below 0x400000, an end at
  // 0xFF8001 that runs a byte into the I/O area, and an end that wraps round 32 bits to 0x30.
  for (const auto& [base, size] : std::vector<std::pair<uint32_t, size_t>>{{0xFC0000, 63},
                                                                           {0xE00000, 0x40001},
                                                                           {0xFC0001, 64},
                                                                           {0x3FFFFE, 64},
                                                                           {0xFC0000, 0x38001},
                                                                           {0xFFFFFFF0, 64}}) {
    // Starting from true proves that the failed load itself clears the flag.
    g_tosLoaded = true;
    LoadTos(base, size);
    EXPECT_FALSE(g_tosLoaded) << base << " " << size;
  }
  EXPECT_TRUE(memory() == before);
  // The ROM that the fixture's guest brought is still mapped.
  EXPECT_EQ(Read(0xFC0000), 0x602E);
}

TEST_F(MachineTest, CartridgeAreaIsOnesWhereNoImageIs) {
  WriteFile("short", Bytes{1, 2, 3});
  Cartridge_LoadImage("short");
  EXPECT_EQ(Read(0xFA0000), 0x0102);
  // The image ends after three bytes, so the low half of this word is filled up with ones.
  EXPECT_EQ(Read(0xFA0002), 0x03FF);

  // One byte too many refuses the whole image. It is all zeros, so the ones read below cannot come
  // from it, and the short image is gone too.
  WriteFile("long", Bytes(kCartridgeSize + 1));
  Cartridge_LoadImage("long");
  EXPECT_EQ(Read(0xFA0000), 0xFFFF);
}

TEST_F(MachineTest, RamPastTheFittedSizeTakesWritesButReadsOnes) {
  // Stops at index 2 because each round also fits the next size up, and 3 is the largest.
  for (uint32_t index = 0; index < 3; ++index) {
    const uint32_t size = 0x80000 << index;
    Machine_SetRamSize(index);
    Cpu_DebugWriteByte(size, 0x42);
    EXPECT_EQ(Read(size - 2), 0);
    EXPECT_EQ(Read(size), 0xFFFF);
    // The larger size uncovers the byte written above: 0x42 is the high half of the big-endian
    // word 0x4200.
    Machine_SetRamSize(index + 1);
    EXPECT_EQ(Read(size), 0x4200);
  }
}

// A 4 MB system keeps its screen in the last 32 KB of RAM.
TEST_F(MachineTest, ScreenAtTheEndOfRamTakesNoWritesFromBeyondIt) {
  // The two registers hold the high and middle bytes of the screen address, here 0x3F8000.
  Cpu_DebugWriteByte(0xFF8201, 0x3F);
  Cpu_DebugWriteByte(0xFF8203, 0x80);
  guest_.RunFrames(1);

  EXPECT_EQ(Cpu_DebugWriteByte(kMaxRamSize - 1, 0x42), 0u);
  EXPECT_EQ(PeekByte(kMaxRamSize - 1), 0x42);
  // An address past the end must not wrap round to the start of RAM, which the check of 0x10 would
  // show.
  EXPECT_EQ(Cpu_DebugWriteByte(kMaxRamSize + 0x10, 0x42), kCpuUnmapped);
  EXPECT_EQ(PeekByte(0x10), 0);
}

// The system started by the first run has seen the machine's type and RAM until then.
TEST_F(MachineTest, OnlyAColdResetClearsRamAndForgetsThatTheMachineRan) {
  EXPECT_FALSE(g_ranSinceColdReset);
  guest_.RunUntilDone();
  // A mark in the last word of RAM tells the two resets apart: the warm one keeps it, the cold one
  // clears it.
  PokeWord(kMaxRamSize - 2, 1);
  Emu_Reset(/*cold=*/false);
  EXPECT_EQ(g_cpu.pc, 0xFC0040u);
  EXPECT_EQ(PeekWord(kMaxRamSize - 2), 1);
  EXPECT_TRUE(g_ranSinceColdReset);
  Emu_Reset(/*cold=*/true);
  EXPECT_EQ(g_cpu.pc, 0xFC0040u);
  EXPECT_EQ(PeekWord(kMaxRamSize - 2), 0);
  EXPECT_FALSE(g_ranSinceColdReset);
}

TEST_F(MachineTest, ResetRevivesAMachineThatOverwroteItsResetVectors) {
  const Bytes vectors = PeekBytes(0, kResetVectorsSize);
  for (const bool cold : {false, true}) {
    for (uint32_t at = 0; at < kResetVectorsSize; ++at) Cpu_DebugWriteByte(at, 0xFF);
    // Makes sure that the writes landed; otherwise the comparison after the reset would prove
    // nothing.
    ASSERT_NE(PeekBytes(0, kResetVectorsSize), vectors);  // the screen starts out at address 0
    Emu_Reset(cold);
    EXPECT_EQ(PeekBytes(0, kResetVectorsSize), vectors);
    guest_.RunUntilDone();
  }
}

}  // namespace
