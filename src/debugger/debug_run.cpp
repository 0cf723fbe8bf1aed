#include "debugger/debug_run.h"

#include "cpu/cpu_core.h"
#include "debugger/disassembler.h"
#include "debugger/stop_conditions.h"
#include "machine/machine.h"
#include "machine/scheduler.h"

namespace {

void StepOnce() {
  g_ranSinceColdReset = true;
  if (Sched_Step() == kInterruptRaised) {
    Cpu_TakePendingInterrupt();
  } else {
    Cpu_Step();
  }
}

}  // namespace

// While the blitter has the bus the CPU runs nothing, so a step waits until it has run something.
void Debugger_StepInstruction() {
  do {
    StepOnce();
  } while (Cpu_IsBusHeld());
}

void Debugger_SkipInstruction() {
  g_cpu.pc = Disasm_Next(g_cpu.pc);
  g_prefetchPending = false;
}

DebugRunResult Debugger_RunFrame() {
  g_ranSinceColdReset = true;
  for (bool frameEnded = false; !frameEnded;) {
    const int32_t budget = Sched_Step();
    if (budget == kFrameEnded) break;

    if (budget == kInterruptRaised) {
      Cpu_TakePendingInterrupt();
      if (Debugger_IrqBreak(g_nextEventId)) return DebugRunResult::Stop;
      frameEnded = Sched_Step() == kFrameEnded;  // taking the interrupt took time
    }
    if (Debugger_LeftStop()) return DebugRunResult::Stop;

    if (Cpu_Step() != kCpuSliceDone) {
      Emu_Reset(true);
      break;
    }
    if (!Cpu_IsBusHeld() && Debugger_ReachedStop()) return DebugRunResult::Stop;
  }
  return DebugRunResult::Continue;
}
