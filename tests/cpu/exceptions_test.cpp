// Faults, traps, trace and interrupts.

#include "cpu/bench.h"

namespace {

using CpuExceptions = CpuBench;

TEST_F(CpuExceptions, AFaultEndsTheInstructionAtTheAccess) {
  // The cycles are those spent before the faulting access plus 56 for the exception. The PC offset
  // counts the words fetched by then: 4 for movem, which has read its register mask, but 2 for the
  // move that has yet to fetch its displacement.
  const struct {
    const char* name;
    Words program;
    uint32_t a0;
    int vector;
    int32_t cycles;
    uint16_t pcOffset;
    uint16_t stackedSr;
  } cases[] = {
      {"move.w (a0)+,d0", {0x3018}, 0x4001, 3, 4 + 56, 2, 0x2701},
      {"move.w (a0),2(a1)", {0x3350, 2}, 0xFF004001, 3, 4 + 56, 2, 0x2701},
      {"move.l d0,(a0)+", {0x20C0}, kRom, 2, 4 + 56, 2, 0x2701},
      {"move.b d0,(a0)", {0x1080}, kUnmapped, 2, 4 + 56, 2, 0x2701},
      {"addq.w #1,(a0)+", {0x5258}, 0x4001, 3, 56, 2, 0x2701},
      {"and.w d0,(a0)+ sets Z first", {0xC158}, kRom, 2, 8 + 56, 2, 0x2704},
      {"clr.w (a0) does not", {0x4250}, kRom, 2, 56, 2, 0x2701},
      {"movem.l (a0)+,d0-d1", {0x4CD8, 3}, 0x4001, 3, 56, 4, 0x2701},
      {"tst.w (a0)+ of a device", {0x4A58}, kDevice, 2, 4 + 56, 2, 0x2701},
  };
  // This matters to the device case alone; the others fault on an odd address or on a write that
  // no record takes.
  onAccess = Cpu_SignalBusError;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Carry starts set, so a flag changed before the fault shows in the stacked SR: and.w turns
    // 0x2701 into 0x2704.
    Start(c.program, 0x2701);
    g_cpu.a(0) = c.a0;
    EXPECT_EQ(Step(), c.cycles);
    EXPECT_EQ(g_cpu.pc, HandlerOf(c.vector));
    // A postincrement must not be kept when its access faults.
    EXPECT_EQ(g_cpu.a(0), c.a0);
    EXPECT_EQ(g_cpu.d(0), 0u);
    EXPECT_EQ(g_cpu.a(7), kStack - 14);
    const auto word = [](uint32_t value) { return static_cast<uint16_t>(value); };
    // From the top of the stack: a zero word, the address, a zero word, SR and PC, 14 bytes in
    // all. The address keeps its top byte, 0xFF in the second case, though the bus ignores it.
    EXPECT_EQ(Stacked(7), (Words{0, word(c.a0 >> 16), word(c.a0), 0, c.stackedSr, 0,
                                 word(kProgram + c.pcOffset)}));
  }
}

// How an operating system probes for hardware.
TEST_F(CpuExceptions, AHandlerCanDropTheFrameAndGoOnInTheSameSlice) {
  Start({0x2C4F, 0x1080, 0x7201});       // move.l sp,a6; move.b d0,(a0); moveq #1,d1
  Poke(HandlerOf(2), {0x2E4E, 0x7402});  // move.l a6,sp; moveq #2,d2
  g_cpu.a(0) = kUnmapped;
  // The move to A6, the faulting write, and the handler's two instructions use up the budget of 72
  // exactly. D1 stays 0 because nothing returns to the program.
  EXPECT_EQ(Run(72), 4 + 60 + 4 + 4);
  EXPECT_EQ(g_cpu.d(1), 0u);
  EXPECT_EQ(g_cpu.d(2), 2u);
  EXPECT_EQ(g_cpu.a(7), kStack);
}

TEST_F(CpuExceptions, ACallHasReachedItsTargetWhenItsPushFaults) {
  // Both calls lead to kProgram + 0x12: the branch adds 0x10 to the address after its opcode,
  // 0x1002.
  for (const Words& call : {Words{0x6110}, Words{0x4EB8, kProgram + 0x12}}) {
    Start(call, 0x0000);
    g_cpu.a(7) = kUserStack + 1;
    Step();
    // The push goes to 0x7001 - 4 = 0x6FFD, which is odd. The stacked PC is the call's target, not
    // its return address, and the user stack pointer is left as it was before the push.
    EXPECT_EQ(Stacked(7), (Words{0, 0, kUserStack - 3, 0, 0x0000, 0, kProgram + 0x12}));
    EXPECT_EQ(g_cpu.otherStackPointer, kUserStack + 1);
  }
}

TEST_F(CpuExceptions, ADoubleFaultHaltsUntilReset) {
  for (const Words& program : {Words{0x4E40}, Words{0x3038, 0x4001}}) {
    Start(program, 0x0000);
    // Start has swapped the stacks for user mode, so this is the supervisor's pointer. Being odd,
    // it makes the stacking of the first exception fault as well.
    g_cpu.otherStackPointer = kStack + 1;
    Cpu_RaiseInterrupt(2, kAutovector);
    // Raises the mask so that the level 2 request stays pending and the program's own exception
    // comes first.
    g_cpu.sr = 0x0700;
    EXPECT_LT(Run(100000), 1000);
    Cpu_RaiseInterrupt(7, kAutovector);
    Cpu_TakePendingInterrupt();
    // Even level 7, which no mask holds back, cannot wake a halted CPU.
    EXPECT_EQ(Cpu_Execute(100), kCpuHalted);

    Start({kNop});
    // Four cycles are the NOP alone, so the reset has also dropped the level 7 request.
    EXPECT_EQ(Step(), 4);
  }
}

TEST_F(CpuExceptions, RefusedOpcodesStackTheirOwnAddress) {
  const struct {
    Words opcodes;
    int vector;
  } cases[] = {
      {{0x4AFC, 0x4AFB, 0x4E74, 0x1008, 0x7100}, 4},
      {{0x007C, 0x027C, 0x0A7C, 0x46D8, 0x4E60, 0x4E68, 0x4E70, 0x4E72, kRte}, 8},
      {{0xA123}, 10},
      {{0xF123}, 11},
  };
  for (const auto& c : cases) {
    for (const uint16_t opcode : c.opcodes) {
      SCOPED_TRACE(opcode);
      // User mode makes the privileged opcodes fail, and the flags in 0x0015 must come through
      // both in SR and on the stack.
      Start({opcode}, 0x0015);
      EXPECT_EQ(Step(), 36);
      EXPECT_EQ(g_cpu.pc, HandlerOf(c.vector));
      EXPECT_EQ(g_cpu.sr, 0x2015);
      EXPECT_EQ(g_cpu.otherStackPointer, kUserStack);
      // The address is that of the opcode itself, so a handler can look at it or emulate it.
      EXPECT_EQ(Stacked(3), (Words{0x0015, 0, kProgram}));
    }
  }
}

TEST_F(CpuExceptions, ADivisionByZeroStacksTheNextAddress) {
  Start({0x80FC, 0x0000}, 0x2701);
  EXPECT_EQ(Step(), 44);
  EXPECT_EQ(g_cpu.pc, HandlerOf(5));
  // The divisor is part of the instruction, so the next address is 4 further on.
  EXPECT_EQ(Stacked(3), (Words{0x2701, 0, kProgram + 4}));
}

TEST_F(CpuExceptions, TraceFollowsOneInstructionAndTheSliceGoesOn) {
  Start({kNop}, 0xA700);
  // The NOP, the trace exception and two NOPs of the handler. The handler is not traced itself, or
  // the PC would not get past its first NOP.
  EXPECT_EQ(Run(48), 4 + 36 + 2 * 4);
  EXPECT_EQ(g_cpu.pc, HandlerOf(9) + 4);
  EXPECT_EQ(Stacked(3), (Words{0xA700, 0, kProgram + 2}));

  Start({0x007C, 0x8000, kNop});  // ori #$8000,sr
  Run(60);
  // The instruction that sets the trace bit is not traced; the NOP after it is, hence offset 6 and
  // not 4.
  EXPECT_EQ(Stacked(3), (Words{0xA700, 0, kProgram + 6}));

  Start({0x4E40}, 0xA700);  // a trap cancels it
  Step();
  EXPECT_EQ(g_cpu.pc, HandlerOf(32));
}

TEST_F(CpuExceptions, InterruptRequests) {
  using enum InterruptRequest;
  // Levels run from 1 to 7, and a vector must fit the table of 256.
  for (const auto& [level, vector] : {std::pair{0, 5}, {8, 5}, {3, 256}, {3, -3}}) {
    EXPECT_EQ(Cpu_RaiseInterrupt(level, vector), BadArgument);
  }
  // An autovector is 24 plus the level, so level 7 gives 31.
  for (const auto& [vector, taken] :
       {std::pair{kAutovector, 31}, {kSpuriousVector, 24}, {99, 99}}) {
    Start({});
    EXPECT_EQ(Cpu_RaiseInterrupt(7, vector), Accepted);
    // The second request is turned down although its vector differs, and the first one's vector is
    // used.
    EXPECT_EQ(Cpu_RaiseInterrupt(7, 100), AlreadyPending);
    Cpu_TakePendingInterrupt();
    EXPECT_EQ(g_cpu.pc, HandlerOf(taken));
    EXPECT_EQ(g_cpu.frameCycle, 56);
  }
}

TEST_F(CpuExceptions, TheHighestLevelComesFirstAndRteLetsTheNextIn) {
  Start({kNop}, 0x0304);
  Poke(HandlerOf(30), {kNop, kRte});
  for (const int level : {3, 4, 6}) Cpu_RaiseInterrupt(level, kAutovector);

  // Level 6 is taken before the program's NOP, its handler runs a NOP and RTE, and level 4 follows
  // at once. The slice ends there, far short of its budget.
  EXPECT_EQ(Run(1000), 56 + 4 + 20 + 56);
  EXPECT_EQ(g_cpu.pc, HandlerOf(28));
  EXPECT_EQ(g_cpu.sr, 0x2404);
  EXPECT_EQ(Stacked(3), (Words{0x0304, 0, kProgram}));
  // Level 3 is not above the mask, first 3 and now 4, so it stays pending.
  EXPECT_EQ(g_cpu.interrupts[0], 1 << 3);
}

// The scheduler rounds the next budget from where RTE left off, so the slice must end there even
// when no interrupt waits.
TEST_F(CpuExceptions, RteEndsTheSliceWithNothingPending) {
  Start({kRte});
  g_cpu.a(7) -= 6;
  // The frame that RTE pops is six bytes: SR, then the PC's high and low words.
  Poke(g_cpu.a(7), {0x2700, 0, kProgram + 2});
  EXPECT_EQ(Run(1000), 20);
  EXPECT_EQ(g_cpu.pc, kProgram + 2);
}

TEST_F(CpuExceptions, LoweringTheMaskLetsAnInterruptInAtOnce) {
  Start({kNop, 0x027C, 0xF8FF});  // andi #$f8ff,sr
  Cpu_RaiseInterrupt(2, kAutovector);
  // The NOP runs with level 2 masked, andi brings the mask down to 0, the interrupt is taken, and
  // the last 4 cycles are the handler's first NOP.
  EXPECT_EQ(Run(84), 4 + 20 + 56 + 4);
  EXPECT_EQ(Stacked(3), (Words{0x2000, 0, kProgram + 6}));
}

TEST_F(CpuExceptions, ADevicesInterruptIsTakenAfterTheInstructionAndTheSliceGoesOn) {
  Start({0x3090}, 0x2000);  // move.w (a0),(a0)
  g_cpu.a(0) = kDevice;
  onAccess = [] { Cpu_RaiseInterrupt(5, kAutovector); };
  // The read raises the request, yet the write at 8 still happens before the interrupt; two NOPs
  // of the handler fill the budget.
  EXPECT_EQ(Run(76), 12 + 56 + 2 * 4);
  EXPECT_EQ(accessTimes, "R4 W8");
  EXPECT_EQ(g_cpu.pc, HandlerOf(29) + 4);
}

TEST_F(CpuExceptions, StopWaitsForAnInterruptAboveItsMask) {
  Start({0x4E72, 0x2300});
  EXPECT_EQ(Run(1000), 1000);
  Cpu_RaiseInterrupt(2, kAutovector);
  // Level 2 is below the mask of 3 that STOP loaded, so the CPU idles through this whole budget
  // too.
  EXPECT_EQ(Run(1000), 1000);
  Cpu_Step();
  // A single step of a stopped CPU passes 4 cycles and leaves the PC after STOP.
  EXPECT_EQ(g_cpu.frameCycle, 2004);
  EXPECT_EQ(g_cpu.pc, kProgram + 4);

  Cpu_RaiseInterrupt(4, kAutovector);
  // Level 4 ends the wait, and the same step also runs the handler's first NOP. The stacked PC is
  // past STOP, so a return would not stop again.
  EXPECT_EQ(Step(), 56 + 4);
  EXPECT_EQ(Stacked(3), (Words{0x2300, 0, kProgram + 4}));
}

}  // namespace
