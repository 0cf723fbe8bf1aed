#include "debugger/debug_run.h"

#include "debugger/commands.h"
#include "debugger/stop_conditions.h"
#include "debugger_fixture.h"
#include "hardware/timing.h"

namespace {

constexpr uint32_t kHandler = 0x2000;
constexpr uint16_t kLoopForEver = 0x60FE;  // bra.s *
constexpr uint16_t kMultiplyByD1 = 0xC0C1;

constexpr uint32_t kHblVector = 0x68;
constexpr uint32_t kVblVector = 0x70;
constexpr uint32_t kLevel7Vector = 0x7C;
constexpr int32_t kFirstHbl = 16;
constexpr int32_t kVblTime = 80;
constexpr int32_t kInterruptCycles = 56;
constexpr uint16_t kStop = 0x4E72;

class DebugRun : public DebuggerFixture {
 protected:
  // The conditions last for the program's life, so one test's would stop the next one's runs.
  void SetUp() override {
    DebuggerFixture::SetUp();
    g_breakpoints.clear();
    g_irqBreaks = {};
    g_runToAddress = kNoRunToAddress;
    g_runToCycle = kNoRunToCycle;
    g_runToStopEnd = false;
  }

  // Whether the machine stops within three frames.
  static bool Run() {
    for (int frame = 0; frame < 3; ++frame) {
      if (Debugger_RunFrame() == DebugRunResult::Stop) return true;
    }
    return false;
  }

  // A step that finds a masked interrupt due changes nothing in the CPU.
  static void StepUntilPcMoves() {
    const uint32_t before = g_cpu.pc;
    for (int i = 0; i < 3 && g_cpu.pc == before; ++i) Debugger_Step();
  }
};

TEST_F(DebugRun, AStepIsOneInstructionAndARunStopsAtTheBreakpoint) {
  Poke(kCode, {kMultiplyByD1, kMultiplyByD1, kNop, kLoopForEver});
  Debugger_Step();
  EXPECT_EQ(g_cpu.pc, kCode + 2);

  g_breakpoints = {kCode + 4};
  ASSERT_TRUE(Run());
  EXPECT_EQ(g_cpu.pc, kCode + 4);
  EXPECT_EQ(g_cpu.frameCycle, 2 * 40);  // 38 cycles each, by bus cycles of 4
}

// The idle loop of a system that waits for the VBL, whose handler counts in d0.
void PokeIdleLoop(uint16_t stopSr) {
  Poke(kCode, {kStop, stopSr, 0x60FA});  // stop; bra.s back
  Poke(kVblVector, {0, kHandler});
  Poke(kHandler, {0x5280, 0x4E73});  // addq.l #1,d0; rte
}

// The interrupt is taken at its time, and nothing of the handler runs; the next wait spans a frame
// end, which the run gives back to the caller as it does every frame.
TEST_F(DebugRun, AStepAtAStopRunsUntilTheInterruptThatEndsItAndShowsItsHandler) {
  PokeIdleLoop(0x2300);
  EXPECT_FALSE(Debugger_Step());
  for (int wait = 0; wait < 2; ++wait) {
    ASSERT_TRUE(Cpu_IsStopped());
    ASSERT_TRUE(Debugger_Step());
    if (wait > 0) {
      EXPECT_EQ(Debugger_RunFrame(), DebugRunResult::Continue);
    }
    ASSERT_EQ(Debugger_RunFrame(), DebugRunResult::Stop);
    EXPECT_EQ(g_cpu.pc, kHandler);
    EXPECT_EQ(g_cpu.frameCycle, kVblTime + kInterruptCycles);
    EXPECT_EQ(g_cpu.d(0), uint32_t(wait));
    EXPECT_EQ(Cpu_DebugReadWord(g_cpu.a(7) + 4), kCode + 4);  // the stacked PC's low word
    for (int i = 0; i < 4; ++i) Debugger_Step();              // addq, rte, bra, stop
  }
}

// With the mask at 7, only a level-7 request ends the STOP. Until then the run goes on frame after
// frame, past a breakpoint and a run-to address on the PC, which a waiting CPU never reaches.
TEST_F(DebugRun, AStepAtAStopThatNothingEndsGoesOnUntilALevel7Request) {
  PokeIdleLoop(0x2700);
  Poke(kLevel7Vector, {0, kHandler + 4});
  Debugger_Step();
  ASSERT_TRUE(Debugger_Step());
  g_breakpoints = {kCode + 4};
  g_runToAddress = kCode + 4;
  EXPECT_FALSE(Run());
  EXPECT_EQ(g_cpu.pc, kCode + 4);

  Cpu_RaiseInterrupt(kNonMaskableLevel, kAutovector);
  ASSERT_TRUE(Run());
  EXPECT_EQ(g_cpu.pc, kHandler + 4);
}

// A break on a masked interrupt ends the wait with the CPU still stopped. The next run has no
// wait of its own: it runs the handler as often as the VBL comes.
TEST_F(DebugRun, AnInterruptBreakEndsAStepAtAStopAndARunForgetsTheStep) {
  PokeIdleLoop(0x2300);
  Debugger_Step();
  Debugger_IrqBreak(FrameEvent::Hbl) = true;
  ASSERT_TRUE(Debugger_Step());
  ASSERT_TRUE(Run());
  EXPECT_EQ(g_cpu.pc, kCode + 4);
  EXPECT_TRUE(Cpu_IsStopped());

  Debugger_IrqBreak(FrameEvent::Hbl) = false;
  Debugger_PrepareRun();
  EXPECT_FALSE(Run());
  EXPECT_EQ(g_cpu.d(0), 3u);
}

// The blitter holds the bus for 100 writes of 4 cycles: the step after the one that starts it
// waits them out, and then runs the next instruction.
TEST_F(DebugRun, AStepWaitsForTheBlitterToGiveTheBusBack) {
  g_machineType = kMachineSte;
  const std::vector<std::pair<uint32_t, uint8_t>> registers = {
      {0xFF8A2F, 2}, {0xFF8A34, 0x40}, {0xFF8A37, 100}, {0xFF8A39, 1}, {0xFF8A3B, 15}};
  for (uint32_t mask = 0xFF8A28; mask < 0xFF8A2E; ++mask) Cpu_DebugWriteByte(mask, 0xFF);
  for (const auto& [address, value] : registers) Cpu_DebugWriteByte(address, value);
  Poke(kCode, {0x13FC, 0x00C0, 0xFFFF, 0x8A3C, kNop, kNop});  // move.b #$C0,$FFFF8A3C
  Debugger_Step();
  EXPECT_EQ(g_cpu.pc, kCode + 8);
  const int32_t started = g_cpu.frameCycle;
  Debugger_Step();
  EXPECT_EQ(g_cpu.pc, kCode + 10);
  EXPECT_GE(g_cpu.frameCycle, started + 100 * 4 + 4);
  EXPECT_EQ(LoadSwapped<uint16_t>(g_ramBase, 0x4000 + 99 * 2), 0xFFFF);
  g_machineType = kMachineStf;
}

TEST_F(DebugRun, AStepTakesADueInterruptInPlaceOfAnInstruction) {
  Poke(kCode, Words(8, kNop));
  Poke(kHblVector, {0, kHandler});
  g_cpu.sr = kSrSupervisor;
  g_cpu.frameCycle = kFirstHbl;
  Debugger_Step();
  EXPECT_EQ(g_cpu.pc, kHandler);
  EXPECT_EQ(g_cpu.frameCycle, kFirstHbl + kInterruptCycles);
}

TEST_F(DebugRun, AStepAcrossTheFrameEndAlsoRunsAnInstruction) {
  Poke(kCode, {kNop});
  g_cpu.frameCycle = kCyclesPerFrame;
  Debugger_Step();
  EXPECT_EQ(g_cpu.pc, kCode + 2);
  EXPECT_EQ(g_cpu.frameCycle, 4);
}

TEST_F(DebugRun, SkippingDropsAnOpcodeThatWasFetchedAhead) {
  Poke(kCode, {0x3080,                  // move.w d0,(a0)
               0x223C, 0x0000, 0x0001,  // move.l #1,d1
               0x7402});                // moveq #2,d2
  g_cpu.a(0) = 0x4000;
  Debugger_Step();
  ASSERT_TRUE(g_prefetchPending);
  Debugger_Skip();
  EXPECT_EQ(g_cpu.pc, kCode + 8);
  StepUntilPcMoves();
  EXPECT_EQ(g_cpu.d(1), 0u);
  EXPECT_EQ(g_cpu.d(2), 2u);
}

TEST_F(DebugRun, ARunLeavesABreakpointAndComesBackToIt) {
  Poke(kCode, {0x5280, 0x60FC});  // addq.l #1,d0; bra.s back
  g_breakpoints = {0x4000, kCode};
  g_cpu.pc |= 0xAB000000;  // the bus does not carry the top byte
  for (uint32_t lap = 1; lap <= 3; ++lap) {
    ASSERT_TRUE(Run());
    EXPECT_EQ(g_cpu.d(0), lap);
  }
}

TEST_F(DebugRun, SteppingOverRunsAWholeCallUntilTheNextRunDropsTheTarget) {
  Poke(kCode, {0x4EB8, kHandler, 0x60FA});  // jsr; bra.s back
  Poke(kHandler, {0x5280, 0x4E75});         // addq.l #1,d0; rts
  Debugger_PrepareStepOver();
  ASSERT_TRUE(Run());
  EXPECT_EQ(g_cpu.pc, kCode + 4);
  EXPECT_EQ(g_cpu.d(0), 1u);

  Debugger_PrepareRun();
  EXPECT_FALSE(Run());
}

TEST_F(DebugRun, RunsToANopCountOnce) {
  Poke(kCode, Words(1100, kNop));
  Poke(kCode + 2200, {kLoopForEver});
  Debugger_PrepareRunToNop("1000");
  ASSERT_TRUE(Run());
  EXPECT_EQ(g_cpu.frameCycle, 4000);

  Debugger_PrepareRunToNop("10");  // already past
  ASSERT_TRUE(Run());
  EXPECT_EQ(g_cpu.frameCycle, 4004);
  EXPECT_FALSE(Run());

  // What is not a count of NOPs within a frame sets up nothing, and does not undo a target.
  for (const char* count : {"0", "-5", "ZZZ", "", "40065", "-99999999999", "99999999999999999999",
                            "1 2", "12x", "0x10", "$10"}) {
    EXPECT_FALSE(Debugger_PrepareRunToNop(count)) << count;
    EXPECT_FALSE(Run()) << count;
  }
  ASSERT_TRUE(Debugger_PrepareRunToNop("1000"));
  EXPECT_FALSE(Debugger_PrepareRunToNop("ZZZ"));
  EXPECT_EQ(g_runToCycle, 4000);
  EXPECT_TRUE(Debugger_PrepareRunToNop(" 40064 "));
  EXPECT_EQ(g_runToCycle, kCyclesPerFrame);
}

TEST_F(DebugRun, BreaksOnlyOnTheChosenInterruptBeforeItsHandlerRuns) {
  constexpr uint32_t kTimerBVector = 0x120;
  Poke(kCode, {0x11FC, 0x0040, 0xFA17,  // vectors from $100
               0x11FC, 0x0001, 0xFA13,  // unmask timer B
               0x11FC, 0x0001, 0xFA21,  // every line
               0x11FC, 0x0008, 0xFA1B,  // count lines
               0x46FC, 0x2300, kLoopForEver});
  Poke(kHandler, {0x5280, 0x4E73, 0x5281, 0x4E73});  // count in d0 or d1; rte
  Poke(kVblVector, {0, kHandler});
  Poke(kTimerBVector, {0, kHandler + 4});

  Debugger_IrqBreak(FrameEvent::TimerB) = true;
  for (uint32_t taken = 0; taken < 3; ++taken) {
    ASSERT_TRUE(Run());
    EXPECT_EQ(g_cpu.pc, kHandler + 4);
    EXPECT_EQ(g_cpu.d(1), taken);
  }
  EXPECT_EQ(g_cpu.d(0), 1u);
}

TEST_F(DebugRun, ACrashResetsTheMachineAndTheRunGoesOn) {
  Poke(kCode, {kLoopForEver});
  g_cpu.pc = 0x900000;
  EXPECT_EQ(Debugger_RunFrame(), DebugRunResult::Continue);
  EXPECT_EQ(g_cpu.pc, kCode);
  EXPECT_EQ(Cpu_DebugReadWord(kCode), 0u);
}

}  // namespace
