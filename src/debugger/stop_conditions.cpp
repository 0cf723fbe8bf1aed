#include "debugger/stop_conditions.h"

#include <algorithm>

#include "cpu/cpu_core.h"

std::vector<uint32_t> g_breakpoints;
decltype(g_irqBreaks) g_irqBreaks{};
uint32_t g_runToAddress = kNoRunToAddress;
int32_t g_runToCycle = kNoRunToCycle;

std::optional<size_t> Debugger_FindBreakpoint(uint32_t address) {
  const auto found = std::ranges::find(g_breakpoints, address);
  if (found == g_breakpoints.end()) return std::nullopt;
  return found - g_breakpoints.begin();
}

bool Debugger_HasBreakpoint(uint32_t address) {
  return Debugger_FindBreakpoint(address & kAddressMask).has_value();
}

bool Debugger_ReachedStop() {
  if (g_cpu.pc == g_runToAddress) return true;
  if (g_runToCycle > 0 && g_cpu.frameCycle >= g_runToCycle) {
    g_runToCycle = kNoRunToCycle;
    return true;
  }
  return Debugger_HasBreakpoint(g_cpu.pc);
}
