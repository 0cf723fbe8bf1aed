// Accesses through the region lists.

#include <gmock/gmock.h>

#include "cpu/bench.h"

namespace {

using testing::ElementsAre;

class CpuBus : public CpuBench {
 protected:
  // Each leaves the CPU's view of the lists as it is, as a running program would.
  void Access(uint16_t opcode, uint32_t address) {
    // The opcode is planted and the PC set by hand because Start would reset the CPU. Step has a
    // budget of 0, which is enough for this one instruction.
    Poke(kProgram, opcode);
    g_cpu.pc = kProgram;
    g_prefetchPending = false;
    g_cpu.a(0) = address;
    Step();
  }
  uint32_t ReadLong(uint32_t address) {
    Access(0x2010, address);  // move.l (a0),d0
    return g_cpu.d(0);
  }
  void WriteLong(uint32_t address, uint32_t value) {
    g_cpu.d(0) = value;
    Access(0x2080, address);  // move.l d0,(a0)
  }
  void WriteByte(uint32_t address) { Access(0x1080, address); }  // move.b d0,(a0)

  // Holds only right after the step that faulted, while the PC is still on the handler's first
  // NOP.
  static bool TookBusError() { return g_cpu.pc == HandlerOf(2); }
};

TEST_F(CpuBus, ALongThatLeavesItsRegionIsTwoWords) {
  Poke<uint16_t>(kRamEnd - 2, 0x1234);
  // In the bench's memory this word follows the RAM directly, so a long read straight through the
  // RAM's pointer would wrongly give 0x12345678 below.
  Poke<uint16_t>(kRamEnd, 0x5678);  // the ROM's first word
  EXPECT_EQ(ReadLong(kRamEnd - 4), 0x00001234u);
  EXPECT_EQ(ReadLong(kRamEnd - 2), 0x1234FFFFu);
  // The second word lies in the ROM and holds 0x5678, yet the long reads as all ones because its
  // first word is unmapped.
  EXPECT_EQ(ReadLong(kRom - 2), 0xFFFFFFFFu);
  EXPECT_EQ(ReadLong(kDevice + 0xFE), MakeLong(kDeviceValue, 0xFFFF));

  WriteLong(kRamEnd - 4, 0);
  // The high word lands in the RAM; the low one is dropped without a fault, and the ROM's 0x5678
  // stays.
  WriteLong(kRamEnd - 2, 0xAAAABBBB);
  EXPECT_FALSE(TookBusError());
  EXPECT_EQ(Peek<uint32_t>(kRamEnd - 2), 0xAAAA5678u);

  // Writable RAM starts at 8, so neither word at 4 has a record and the write faults. At 6 the
  // second word has one: 0xBBBB is stored, and the first word keeps the low half of the reset
  // vector, 0x1000. This has to come last, as address 8 is the high half of the bus error vector.
  WriteLong(4, 0);
  EXPECT_TRUE(TookBusError());
  WriteLong(6, 0xAAAABBBB);
  EXPECT_FALSE(TookBusError());
  EXPECT_EQ(Peek<uint32_t>(6), MakeLong(kProgram, 0xBBBB));
}

TEST_F(CpuBus, TheTopByteOfAnAddressIsIgnored) {
  WriteLong(0xFF004000, 0xCAFEF00D);
  EXPECT_EQ(ReadLong(0x4000), 0xCAFEF00Du);
  EXPECT_EQ(ReadLong(0x80004000), 0xCAFEF00Du);
  WriteLong(0xAB000000 | kDevice, 0);
  EXPECT_THAT(accessAddresses, ElementsAre(kDevice, kDevice + 2));
}

TEST_F(CpuBus, AWriteReachesEveryRecordThatHoldsItWhereverTheyMove) {
  // The RAM record serves this address before the device's record moves over part of it, so the
  // later writes show whether the move is noticed.
  WriteLong(0x5000, 1);
  WriteByte(0x5000);
  write[0].Move(0x5001, 0x50FE);

  for (const uint32_t address : {0x4000, 0x5000, 0x5001, 0x50FF, 0x50FE}) WriteByte(address);
  WriteLong(0x5100, 2);
  WriteLong(0x5002, 3);
  WriteLong(0x50FA, 4);
  // The record starts at 0x5001, so the device does not see this long, although its second word at
  // 0x5002 is inside.
  WriteLong(0x5000, 5);  // a long goes to the records that hold its first word
  EXPECT_THAT(accessAddresses, ElementsAre(0x5001, 0x50FE, 0x5002, 0x5004, 0x50FA, 0x50FC));
  // The RAM under the device is written as well: the 3 left 0x0000 and 0x0003 here, then the low
  // word of the 5 replaced the first of them.
  EXPECT_EQ(Peek<uint32_t>(0x5002), 0x00050003u);
  EXPECT_EQ(Peek<uint32_t>(0x50FA), 4u);

  write[0].Move(kDevice, kDevice + 0xFF);
  WriteLong(0x5002, 6);
  EXPECT_EQ(accessAddresses.size(), 6u);
}

TEST_F(CpuBus, EveryAccessReachesADeviceUntilItsRecordMoves) {
  // The second pass shows that a device is called again for a repeated access; each pass logs two
  // reads and two writes.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(ReadLong(kDevice), MakeLong(kDeviceValue, kDeviceValue));
    WriteLong(kDevice + 4, 0);
  }
  read[2].Move(kDevice + 0x100, kDevice + 0x1FF);
  write[0].Move(kDevice + 0x100, kDevice + 0x1FF);
  // Without a record a read gives all ones, while a write faults; neither adds to the log.
  EXPECT_EQ(ReadLong(kDevice), 0xFFFFFFFFu);
  WriteLong(kDevice + 4, 0);
  EXPECT_TRUE(TookBusError());
  EXPECT_THAT(accessAddresses, ElementsAre(kDevice, kDevice + 2, kDevice + 4, kDevice + 6, kDevice,
                                           kDevice + 2, kDevice + 4, kDevice + 6));
}

TEST_F(CpuBus, AReadFollowsARecordThatShrinks) {
  EXPECT_EQ(ReadLong(0x9000), 0u);
  read[0].Move(0, 0x7FFF);
  EXPECT_EQ(ReadLong(0x9000), 0xFFFFFFFFu);
}

TEST_F(CpuBus, EachModeHasItsOwnLists) {
  std::array<ReadRegion, 1> nothing;
  // Only the data reads of user mode lose their records. The fetch list stays, so the program
  // still runs after it leaves supervisor mode.
  g_cpu.user.readWord = nothing.data();
  Start({0x3010, 0x46FC, 0x0000, 0x3210});  // move.w (a0),d0; move #0,sr; move.w (a0),d1
  g_cpu.a(0) = kProgram;
  Run(8 + 16 + 8);
  EXPECT_EQ(g_cpu.d(0), 0x3010u);
  EXPECT_EQ(g_cpu.d(1), 0xFFFFu);
}

TEST_F(CpuBus, WaitStatesDelayLaterAccessesAndTheMarkShowsTheFirst) {
  std::vector<bool> marks;
  onAccess = [&] {
    marks.push_back(g_ioAccessMark);
    Cpu_AddWaitStates(4);
  };
  Start({0x3090, 0x2080});  // move.w (a0),(a0); move.l d0,(a0)
  g_cpu.a(0) = kDevice;
  // The read's wait moves the first write from 8 to 12, and the second instruction starts at 20.
  // Its words go out at 24 and 28: a wait added at a long's first word delays what follows the
  // long, not its second word.
  EXPECT_EQ(Run(24), 12 + 12 + 4 * 4);
  EXPECT_EQ(accessTimes, "R4 W12 W24 W28");
  // The mark is clear at an instruction's first access and set at its second.
  EXPECT_THAT(marks, ElementsAre(false, true, false, true));
}

TEST_F(CpuBus, DebuggerAccessesTakeNoTimeAndLeaveNoBusError) {
  onAccess = [] {
    Cpu_AddWaitStates(4);
    Cpu_SignalBusError();
  };
  EXPECT_EQ(Cpu_DebugReadWord(kDevice), kDeviceValue);
  EXPECT_NE(Cpu_DebugWriteByte(kDevice, 1), kCpuUnmapped);
  // The ROM is in the read list only, so even the debugger cannot write it.
  EXPECT_EQ(Cpu_DebugWriteByte(kRom, 1), kCpuUnmapped);
  EXPECT_EQ(Cpu_DebugReadWord(kUnmapped), kCpuUnmapped);
  Cpu_DebugWriteByte(0xFF004001, 0x5A);
  EXPECT_EQ(Cpu_DebugReadWord(0x4000), 0x005Au);
  EXPECT_EQ(Cpu_ReadFrameCycle(), 0);

  onAccess = nullptr;
  // With the hook gone, a fault here could only be one left over from the debugger's accesses.
  ReadLong(kDevice);
  EXPECT_FALSE(TookBusError());
}

}  // namespace
