// The CPU's working state during a slice. Private to this folder.
//
// Interrupts, trace and devices that want the slice to end are never polled. They move cycles
// between the three counters below, so that the one test every instruction makes (is cyclesLeft
// negative?) covers them too, and the cycles used stay exact:
//
//   cycles used = g_cyclesRequested - (cyclesLeft + 1) - g_cyclesDeferred
#pragma once

#include <cstdint>

#include "cpu/cpu_core.h"

// A handler can only keep its state in host registers if all that it calls is inlined into it.
// Builds that are made for finding faults do without, and compile several times faster.
#ifdef ORVEL_CHAIN_HANDLERS
#define CPU_INLINE [[gnu::always_inline]] inline
inline constexpr bool kChainHandlers = true;
#else
#define CPU_INLINE inline
inline constexpr bool kChainHandlers = false;
#endif

namespace cpu {

inline int32_t g_cyclesRequested = 0;  // the slice's budget
inline int32_t g_cyclesDeferred = 0;   // taken out of cyclesLeft until the current instruction ends

// Where hostPc waits while no handler holds it, as cyclesLeft does in g_savedCycles.
inline const uint8_t* g_savedHostPc = nullptr;

// The program region that the PC is in. All three take the PC's top byte into account.
inline intptr_t g_hostOffset = 0;  // hostPc minus PC
inline uint32_t g_fetchRegionLow = UINT32_MAX;
inline uint32_t g_fetchRegionHigh = 0;

struct alignas(4) CpuState {
  bool executing = false;
  bool fetchFailed = false;  // the PC has been in no program region
  bool doubleFault = false;
};
inline CpuState g_cpuState;

inline bool g_busHeld = false;  // another master has the bus
inline bool g_tracePending = false;
inline bool g_busErrorPending = false;
inline uint16_t g_prefetchWord = 0;

// The condition codes in the form that is cheapest to set: N and Z are the last result itself.
struct Flags {
  uint8_t x = 0;
  int64_t nz = 0;  // N is the sign; Z is set when the low 32 bits are 0
  uint8_t c = 0;
  uint8_t v = 0;
};

// What nearly every instruction writes, side by side so that one host store sets most of it.
struct InstructionState : Flags {
  uint8_t lastInstrCycles = 0;
  bool ioAccessMark = false;
};
inline InstructionState g_instruction;
inline constexpr Flags& g_flags = g_instruction;
inline constexpr uint8_t& g_lastInstrCycles = g_instruction.lastInstrCycles;

inline constexpr uint8_t kStoppedBit = 0x01;  // in byte 0 of g_cpu.interrupts

inline bool IsStopped() { return g_cpu.interrupts[0] & kStoppedBit; }
inline void SetStopped() { g_cpu.interrupts[0] |= kStoppedBit; }
inline void ClearStopped() { g_cpu.interrupts[0] &= ~kStoppedBit; }

// Between slices, a CPU that is stopped at an odd PC is halted: only a reset starts it again.
inline bool IsHalted() {
  return g_cpuState.executing ? g_cpuState.doubleFault : IsStopped() && (g_cpu.pc & 1);
}

inline int32_t CyclesUsed() { return g_cyclesRequested - (g_savedCycles + 1) - g_cyclesDeferred; }
inline int32_t CycleTime() { return g_cpu.frameCycle + CyclesUsed(); }

// Brings the run loop back after the current instruction; the slice may then go on.
inline void ParkCycles() {
  g_cyclesDeferred += g_savedCycles + 1;
  g_savedCycles = -1;
}

// Makes the current instruction the last of the slice.
inline void DropBudget() {
  g_savedCycles -= g_cyclesRequested;
  g_cyclesRequested = 0;
}

}  // namespace cpu
