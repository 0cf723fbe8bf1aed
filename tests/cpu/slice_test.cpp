// Slices: their accounting and results, reset, and the opcode that a MOVE fetches ahead.

#include "cpu/bench.h"

namespace {

using CpuSlice = CpuBench;

TEST_F(CpuSlice, ResetLoadsTheVectorsOrHalts) {
  EXPECT_EQ(Cpu_Reset(), 0);
  EXPECT_EQ(g_cpu.a(7), kStack);
  EXPECT_EQ(g_cpu.pc, kProgram);

  // An odd start address cannot be executed, so the reset fails and the processor stays halted.
  Poke<uint32_t>(4, kProgram + 1);
  EXPECT_EQ(Cpu_Reset(), -1);
  EXPECT_EQ(Cpu_Execute(100), kCpuHalted);

  fetch[0].Move(2, kRamEnd - 1);
  EXPECT_EQ(Cpu_Reset(), 1);
  EXPECT_EQ(Cpu_Execute(100), kCpuHalted);
  EXPECT_EQ(g_cpu.frameCycle, 0);
}

TEST_F(CpuSlice, ALongSliceDoesNotFillTheHostStack) {
  // 0x3000 NOPs of 4 cycles each, then a JMP of 10 that is rounded up to 12. A hundred passes put
  // over a million instructions into one slice, enough to exhaust the host's stack if each nested
  // a call in the one before.
  constexpr int kLoop = 0x3000 * 4 + 12;
  Words program(0x3000, kNop);
  program.insert(program.end(), {0x4EF8, kProgram});  // jmp
  Start(program);
  EXPECT_EQ(Run(100 * kLoop), 100 * kLoop);
}

TEST_F(CpuSlice, ADeviceCanEndTheSliceAndReadTheClock) {
  Start({kNop, 0x3168, 0x0000, 0x0002});  // move.w 0(a0),2(a0)
  g_cpu.a(0) = kDevice;
  g_cpu.frameCycle = 500;
  std::vector<uint32_t> seen;
  onAccess = [&] {
    Cpu_ReleaseTimeslice();
    seen.insert(seen.end(), {static_cast<uint32_t>(Cpu_FrameCycleControl(false)), Cpu_ReadPc()});
    // A reset from within a running slice is refused and must not disturb the MOVE in progress.
    EXPECT_EQ(Cpu_Reset(), 1);
  };
  // The release at the first access still lets the MOVE finish, so its 20 cycles follow the NOP's
  // 4.
  EXPECT_EQ(Run(1000), 4 + 20);
  // The NOP ends at 504, the read comes 8 cycles later and the write 8 after that. The PC has
  // moved past one more extension word by the time of the write.
  EXPECT_EQ(seen, (std::vector<uint32_t>{512, kProgram + 6, 520, kProgram + 8}));
}

TEST_F(CpuSlice, TheClockCanRestartInsideASlice) {
  Start({kNop, 0x3080});  // move.w d0,(a0)
  g_cpu.a(0) = kDevice;
  g_cpu.frameCycle = 500;
  onAccess = [] { EXPECT_EQ(Cpu_FrameCycleControl(true), 508); };
  Cpu_Execute(20);
  // The restart came 8 cycles into the slice of 20, so the new count holds the other 12.
  EXPECT_EQ(g_cpu.frameCycle, 12);
}

TEST_F(CpuSlice, ASavedContextRunsAgainTheSameWay) {
  Start({0x5280, 0x60FC});  // addq.l #1,d0; bra
  CpuContext saved;
  Cpu_GetContext(saved);
  Run(200);
  Cpu_SetContext(saved);
  Run(200);
  // A pass takes 8 + 12 cycles, so 200 make ten passes. Without the restored context the second
  // run would end at 20.
  EXPECT_EQ(g_cpu.d(0), 10u);
  EXPECT_EQ(g_cpu.frameCycle, 200);
}

// The fetch after the jump faults: the bus error's frame holds the jump's target twice, as the
// access address and as the PC, above what the jump itself stacked.
TEST_F(CpuSlice, AJumpToNowhereIsABusErrorOnTheNextFetch) {
  Start({0x4EB9, kDevice >> 16, 0});  // jsr
  EXPECT_EQ(Run(1000), 20 + 56);
  EXPECT_EQ(g_cpu.pc, HandlerOf(2));
  // From the top of the stack: a status word, the access address, the opcode word, SR and PC, then
  // the return address that JSR pushed.
  EXPECT_EQ(Stacked(9), (Words{0, kDevice >> 16, 0, 0, 0x2700, kDevice >> 16, 0, 0, kProgram + 6}));
  EXPECT_EQ(Cpu_Execute(1000), kCpuSliceDone);

  Start({kNop});
  Poke<uint32_t>(4 * 31, kUnmapped);
  Cpu_RaiseInterrupt(7, kAutovector);
  Run(1000);
  EXPECT_EQ(Stacked(3), (Words{0, kUnmapped >> 16, 0}));
  EXPECT_EQ(g_cpu.pc, HandlerOf(2) + 2);  // a slice always runs an instruction
}

// Only a bus error whose own handler is nowhere loses the program.
TEST_F(CpuSlice, ABusErrorHandlerInNoProgramRegionLosesTheProgram) {
  // Address 8 holds vector 2, the bus error.
  Poke<uint32_t>(8, kUnmapped);
  Start({0x4EF9, kDevice >> 16, 0});  // jmp
  EXPECT_EQ(Cpu_Execute(1000), kCpuLostProgram);
  EXPECT_EQ(g_cpu.pc, kUnmapped);
  EXPECT_EQ(Cpu_Execute(1000), kCpuLostProgram);

  Start({kNop});
  // The interrupt's missing handler causes a bus error first, and the handler of that one is still
  // unmapped.
  Poke<uint32_t>(4 * 31, kUnmapped + 0x100);
  Cpu_RaiseInterrupt(7, kAutovector);
  EXPECT_EQ(Cpu_Execute(1000), kCpuLostProgram);
}

TEST_F(CpuSlice, ThePcKeepsItsTopByteAcrossRegions) {
  Start({0x4EF9, 0xAB00 | kRom >> 16, 0});  // jmp
  Poke(kRamEnd, {0x41FA, 0x0010});          // lea 16(pc),a0
  Run(20);
  // The displacement counts from the extension word at offset 2 of the ROM, so 2 + 16 gives 0x12,
  // below the 0xAB that the jump put into the PC.
  EXPECT_EQ(g_cpu.a(0), 0xAB000012 | kRom);
}

TEST_F(CpuSlice, CodeThatLeavesTheMemoryBlockTraps) {
  const struct {
    uint32_t pc;
    uint32_t hostOffset;
    Words program;
    int vector;
  } cases[] = {
      {kRom + kRomSize - 2, kRamEnd + kRomSize - 2, {kNop}, 4},
      {kRom + kRomSize - 4, kRamEnd + kRomSize - 4, {0x6000, 0x7FFF}, 11},
      {0x400, 0x400, {0x6000, 0x8000}, 4},
  };
  for (const auto& c : cases) {
    Start({});
    // Poke takes an offset into the memory block, where the ROM follows the RAM, while the PC
    // takes the guest's address. The two must name the same place.
    Poke(c.hostOffset, c.program);
    g_cpu.pc = c.pc;
    Run(16);
    EXPECT_EQ(g_cpu.pc, HandlerOf(c.vector));
  }
}

TEST_F(CpuSlice, TheResetInstructionCallsItsHandlerOrLeaves) {
  Start({kNop, 0x4E70});
  // Without a handler the slice ends with the address of the RESET as its result. The instruction
  // is not charged and the PC stays on it, so the next run executes it.
  EXPECT_EQ(Cpu_Execute(1000), kProgram + 2);
  EXPECT_EQ(g_cpu.frameCycle, 4);

  g_cpu.resetHandler = Cpu_ReleaseTimeslice;
  EXPECT_EQ(Run(1000), 132);
  EXPECT_EQ(g_cpu.pc, kProgram + 4);
}

class CpuPrefetch : public CpuBench {
 protected:
  static constexpr uint16_t kMoveq1 = 0x7201;
  static constexpr uint16_t kMoveq2 = 0x7202;

  // The instruction overwrites "moveq #1,d1", which follows it, with "moveq #2,d1".
  void StartOverwriting(uint16_t opcode, uint32_t d0) {
    Start({opcode, kMoveq1});
    g_cpu.a(0) = kProgram + 2;
    g_cpu.d(0) = d0;
  }
  void StartMove() { StartOverwriting(0x3080, kMoveq2); }  // move.w d0,(a0)
};

// The ADD turns 0x7201 into 0x7202 in memory, the same word that the MOVE writes, so the two
// differ in nothing but which opcode runs next.
TEST_F(CpuPrefetch, OnlyAMoveRunsTheOpcodeThatItOverwrote) {
  StartMove();
  Run(12);
  EXPECT_EQ(g_cpu.d(1), 1u);

  StartOverwriting(0xD150, 1);  // add.w d0,(a0)
  Run(16);
  EXPECT_EQ(g_cpu.d(1), 2u);
}

TEST_F(CpuPrefetch, TheOpcodeOutlivesTheSliceButNotAnInterruptOrAReset) {
  StartMove();
  Step();
  Step();
  EXPECT_EQ(g_cpu.d(1), 1u);

  StartMove();
  Step();
  // The handler returns at once to the overwritten word, which is then fetched again from memory
  // as "moveq #2,d1".
  Poke(HandlerOf(31), kRte);
  Cpu_RaiseInterrupt(7, kAutovector);
  Step();
  Step();
  EXPECT_EQ(g_cpu.d(1), 2u);

  StartMove();
  Step();
  // A held opcode would run here in place of the NOP and set D1 to 1.
  Start({kNop});
  Step();
  EXPECT_EQ(g_cpu.d(1), 0u);
}

}  // namespace
