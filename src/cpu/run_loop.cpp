// Cpu_Execute: what happens around the handlers, at the start and the end of a slice.

#include "cpu/cpu_core.h"
#include "cpu/exceptions.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

CPU_INLINE void EnterSlice(int32_t cycles) {
  g_cyclesRequested = cycles;
  LoadCcr(g_cpu.sr);
  g_cpuState = {.executing = true};
  Core core{nullptr, cycles - 1};
  core.Jump(g_cpu.pc);
  core.Save();
}

CPU_INLINE void LeaveSlice() {
  g_cpu.pc = Core::Saved().Pc() | (g_cpuState.doubleFault ? 1 : 0);
  g_cpu.sr = Sr();
  g_cpu.frameCycle += g_cyclesRequested - (g_savedCycles + 1);
  g_cpuState.executing = false;
  g_cyclesRequested = 0;
  g_savedCycles = -1;
}

// A jump, return or exception to an address where no memory answers ends in a bus error on the
// fetch that follows it: the guest's handler gets that address. False when the handler's own
// address leads nowhere either, or its frame could not be stacked: the program is lost.
bool TakeFetchFault() {
  if (!g_cpuState.fetchFailed) return true;
  g_cpuState.fetchFailed = false;
  const uint32_t pc = Core::Saved().Pc();
  Cpu_TakeGroup0Exception({kBusErrorVector, pc});
  return !g_cpuState.fetchFailed;
}

// False when the interrupt leads out of every program region and on to a lost program.
bool TakeDueInterrupt() {
  if (!IsInterruptDue()) return true;
  Cpu_TakeInterrupt();
  return TakeFetchFault();
}

Next Cpu_DispatchNext() {
  const Core core = Core::Saved();
  g_instruction.ioAccessMark = false;
  if (!g_prefetchPending) return core.Dispatch(core.Peek());
  g_prefetchPending = false;
  return core.Dispatch(g_prefetchWord);
}

// A slice begins in the same way. Tracing brings the run loop back after one instruction.
Next Cpu_ResumeAfterSrWrite() {
  if (!TakeDueInterrupt()) return Next::LostProgram;
  g_tracePending = g_cpu.sr & kSrTrace;
  if (g_tracePending) ParkCycles();
  return Cpu_DispatchNext();
}

Next Cpu_EndSlice() {
  if (!g_cpuState.doubleFault) {
    if (!TakeFetchFault()) return Next::LostProgram;
    if (g_tracePending) Cpu_TakeTrace();
    if (!TakeDueInterrupt()) return Next::LostProgram;
  }
  g_savedCycles += std::exchange(g_cyclesDeferred, 0);
  return g_savedCycles < 0 ? Next::Return : Next::Dispatch;
}

uint32_t RunUntilExit(Next next) {
  for (;;) {
    if (next == Next::Resume) next = Cpu_ResumeAfterSrWrite();
    if (next == Next::EndSlice) next = Cpu_EndSlice();
    if (next == Next::Return) return kCpuSliceDone;
    if (next == Next::LostProgram) return kCpuLostProgram;
    if (next == Next::ExitAtReset) return Core::Saved().Pc() & kAddressMask;
    if (next == Next::Dispatch) next = Cpu_DispatchNext();
  }
}

uint32_t RunSlice() {
  if (g_cpuState.fetchFailed) return kCpuLostProgram;
  g_cyclesDeferred = 0;
  for (Next next = Next::Resume;;) {
    try {
      return RunUntilExit(next);
    } catch (const AccessFault& fault) {
      Cpu_TakeGroup0Exception(fault);
      next = Core::Saved().LeaveFor(Next::Dispatch);
    }
  }
}

}  // namespace
}  // namespace cpu

using namespace cpu;

uint32_t Cpu_Execute(int32_t cycles) {
  if (IsStopped() || g_busHeld) [[unlikely]] {
    if (IsHalted()) return kCpuHalted;
    g_cpu.frameCycle += cycles;
    return kCpuSliceDone;
  }
  EnterSlice(cycles);
  const uint32_t result = RunSlice();
  LeaveSlice();
  return result;
}

// A budget of 0 rounds as one of 4 does, and is used up even by a multiplication by zero.
uint32_t Cpu_Step() { return Cpu_Execute(IsStopped() || g_busHeld ? 4 : 0); }

void Cpu_TakePendingInterrupt() {
  if (g_cpuState.executing || g_busHeld || IsHalted() || !IsInterruptDue()) return;
  EnterSlice(0);
  try {
    Cpu_TakeInterrupt();
    TakeFetchFault();
  } catch (const AccessFault& fault) {
    Cpu_TakeGroup0Exception(fault);
  }
  LeaveSlice();
}
