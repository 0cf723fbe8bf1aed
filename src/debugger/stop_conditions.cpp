#include "debugger/stop_conditions.h"

#include <algorithm>

#include "cpu/cpu_core.h"

std::vector<uint32_t> g_breakpoints;
decltype(g_irqBreaks) g_irqBreaks{};
uint32_t g_runToAddress = kNoRunToAddress;
int32_t g_runToCycle = kNoRunToCycle;
bool g_runToStopEnd = false;

namespace {

bool ReachedCycle() {
  if (g_runToCycle <= 0 || g_cpu.frameCycle < g_runToCycle) return false;
  g_runToCycle = kNoRunToCycle;
  return true;
}

}  // namespace

std::optional<size_t> Debugger_FindBreakpoint(uint32_t address) {
  const auto found = std::ranges::find(g_breakpoints, address);
  if (found == g_breakpoints.end()) return std::nullopt;
  return found - g_breakpoints.begin();
}

bool Debugger_HasBreakpoint(uint32_t address) {
  return Debugger_FindBreakpoint(address & kAddressMask).has_value();
}

bool Debugger_ReachedStop() {
  if (g_runToStopEnd) return ReachedCycle();  // while the CPU waits, its PC reaches nothing
  return g_cpu.pc == g_runToAddress || ReachedCycle() || Debugger_HasBreakpoint(g_cpu.pc);
}

// While the blitter has the bus, an interrupt that ended the STOP cannot be taken yet.
bool Debugger_LeftStop() {
  if (!g_runToStopEnd || Cpu_IsStopped() || Cpu_IsBusHeld()) return false;
  Cpu_TakePendingInterrupt();
  g_runToStopEnd = false;
  return true;
}
