// What ends a run under the debugger. The conditions last until the program ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/scheduler.h"

inline constexpr size_t kMaxBreakpoints = 256;
inline constexpr uint32_t kNoRunToAddress = 0xFFFFFFFF;
inline constexpr int32_t kNoRunToCycle = -1;

extern std::vector<uint32_t> g_breakpoints;  // in the order in which they were set

// Indexed by FrameEvent: stop when that source has raised an interrupt.
extern std::array<bool, static_cast<size_t>(FrameEvent::None)> g_irqBreaks;

extern uint32_t g_runToAddress;  // compared with all 32 bits of the PC
extern int32_t g_runToCycle;     // a cycle time; counts only when above 0

// Set by a step at a STOP: the run ends once an interrupt has ended the STOP, at its handler.
extern bool g_runToStopEnd;

inline bool& Debugger_IrqBreak(FrameEvent source) {
  return g_irqBreaks[static_cast<size_t>(source)];
}

// The place in g_breakpoints of exactly this address.
std::optional<size_t> Debugger_FindBreakpoint(uint32_t address);

// Whether a breakpoint lies where the address bus would point.
bool Debugger_HasBreakpoint(uint32_t address);

// To be asked after each instruction. Reaching the cycle target uses it up.
bool Debugger_ReachedStop();

// To be asked before each instruction. When the STOP that a step waits at has ended, it takes the
// interrupt that ended it, so that the PC is at the handler's first instruction, and gives true.
bool Debugger_LeftStop();
