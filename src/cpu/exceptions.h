// Exception processing: stacking a frame and going on at the address in the vector table.
#pragma once

#include <array>

#include "cpu/core.h"

namespace cpu {

// For a handler whose instruction traps: stacks SR and the PC as it stands, and finishes.
Next Cpu_Trap(Core core, int vector, int cycles);

// For an opcode that cannot run: stacks its own address. `core` is as the handler received it.
Next Cpu_RefuseOpcode(Core core, Vector vector);

CPU_INLINE Next Cpu_RaisePrivilegeViolation(Core core) {
  return Cpu_RefuseOpcode(core, kPrivilegeVector);
}

// Whether a pending request is above the interrupt mask; level 7 cannot be masked.
inline bool IsInterruptDue() {
  static constexpr std::array<uint8_t, 8> kLevelsAbove = {0xFE, 0xFC, 0xF8, 0xF0,
                                                          0xE0, 0xC0, 0x80, 0x80};
  return g_cpu.interrupts[0] & kLevelsAbove[g_cpu.InterruptMask()];
}

// These three work on the saved handler state, and spend the exception's time.
void Cpu_TakeInterrupt();  // only when one is due
void Cpu_TakeTrace();
void Cpu_TakeGroup0Exception(const AccessFault& fault);

}  // namespace cpu
