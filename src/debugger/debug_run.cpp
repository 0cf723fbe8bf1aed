#include "debugger/debug_run.h"

#include "cpu/cpu_core.h"
#include "debugger/disassembler.h"
#include "debugger/stop_conditions.h"
#include "machine/machine.h"
#include "machine/scheduler.h"

void Debugger_StepInstruction() {
  if (Sched_Step() == kInterruptRaised) {
    Cpu_TakePendingInterrupt();
  } else {
    Cpu_Step();
  }
}

void Debugger_SkipInstruction() {
  g_cpu.pc = Disasm_Next(g_cpu.pc);
  g_prefetchPending = false;
}

DebugRunResult Debugger_RunFrame() {
  for (bool frameEnded = false; !frameEnded;) {
    const int32_t budget = Sched_Step();
    if (budget == kFrameEnded) break;

    if (budget == kInterruptRaised) {
      Cpu_TakePendingInterrupt();
      if (Debugger_IrqBreak(g_nextEventId)) return DebugRunResult::Stop;
      frameEnded = Sched_Step() == kFrameEnded;  // taking the interrupt took time
    }

    if (Cpu_Step() != kCpuSliceDone) {
      Emu_Reset(true);
      break;
    }
    if (Debugger_ReachedStop()) return DebugRunResult::Stop;
  }
  return DebugRunResult::Continue;
}
