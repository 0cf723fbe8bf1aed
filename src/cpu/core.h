// What an opcode handler works with. A handler gets a Core and its opcode in host registers, does
// one instruction, and ends with one of the Finish calls, which jumps straight to the next handler
// unless the slice is used up.
#pragma once

#include <array>
#include <cstdint>

#include "common/byte_order.h"
#include "cpu/bus.h"
#include "cpu/size.h"
#include "cpu/state.h"

namespace cpu {

// What the run loop does next.
enum class Next {
  Dispatch,     // run the next instruction
  Resume,       // look at interrupts and the trace bit first
  EndSlice,     // cyclesLeft is negative
  Return,       // leave Cpu_Execute: the slice is done,
  LostProgram,  // or the PC is in no program region,
  ExitAtReset,  // or RESET has no handler
};

// Stronger than [[likely]]: the compiler then pays for a call only on the path that makes it.
CPU_INLINE bool AlmostAlways(bool condition) {
  return __builtin_expect_with_probability(condition, true, 0.999);
}

// An opcode word, as wide as the table index that it has just been.
using Opcode = size_t;

struct Core;
using OpcodeHandler = Next (*)(Core core, Opcode opcode);
extern std::array<OpcodeHandler, 0x10000> g_opcodeHandlers;

struct Core {
  const uint8_t* hostPc;  // the next instruction word
  int64_t cyclesLeft;     // minus one, so that the slice ends when it turns negative

  // Code outside the handlers finds the state in g_savedHostPc and g_savedCycles.
  CPU_INLINE static Core Saved() { return {g_savedHostPc, g_savedCycles}; }
  CPU_INLINE void Reload() { *this = Saved(); }
  CPU_INLINE void Save() const {
    g_savedHostPc = hostPc;
    g_savedCycles = static_cast<int32_t>(cyclesLeft);
  }

  // --- The instruction stream: no bus access, no device, no fault. ---

  CPU_INLINE uint32_t Pc() const { return reinterpret_cast<intptr_t>(hostPc) - g_hostOffset; }
  CPU_INLINE uint16_t Peek() const { return LoadSwapped<uint16_t>(hostPc, 0); }

  // A byte takes up the low half of a word.
  template <typename T>
  CPU_INLINE T Fetch() {
    using Stored = std::conditional_t<sizeof(T) == 1, uint16_t, T>;
    const auto value = LoadSwapped<Stored>(hostPc, 0);
    hostPc += sizeof(Stored);
    return value;
  }

  CPU_INLINE void Jump(uint32_t pc) {
    if (AlmostAlways(pc >= g_fetchRegionLow && pc <= g_fetchRegionHigh)) {
      hostPc = HostAddress(pc);
      return;
    }
    Save();
    Cpu_FindFetchRegion(pc);
    Reload();
  }

  // --- Data. A device sees the time that has been spent so far; a fault does not return. ---

  template <typename T>
  CPU_INLINE T Read(uint32_t address) {
    const Window& window = g_readWindow<T>;
    const uint32_t start = window.Start<T>(address);
    if (AlmostAlways(start < window.starts)) {
      return LoadSwapped<T>(window.memory, Window::Offset<T>(start));
    }
    Save();
    const T value = Cpu_Read<T>(address);
    Reload();
    return value;
  }

  template <typename T>
  CPU_INLINE void Write(uint32_t address, T value) {
    const Window& window = g_writeWindow<T>;
    const uint32_t start = window.Start<T>(address);
    if (AlmostAlways(start < window.starts)) {
      return StoreSwapped(window.memory, Window::Offset<T>(start), value);
    }
    Save();
    Cpu_Write(address, value);
    Reload();
  }

  CPU_INLINE void Push(uint32_t value) {
    const uint32_t address = g_cpu.a(7) - sizeof value;
    Write(address, value);
    g_cpu.a(7) = address;
  }

  template <typename T>
  CPU_INLINE T Pop() {
    const T value = Read<T>(g_cpu.a(7));
    g_cpu.a(7) += sizeof value;
    return value;
  }

  // --- Time. ---

  CPU_INLINE void Spend(int cycles) { cyclesLeft -= cycles; }

  // Rounded charging: all the time after the accesses, and then on to the next multiple of 4,
  // since the ST's CPU gets the bus only every fourth cycle.
  CPU_INLINE void Charge(int cycles) {
    cyclesLeft = (cyclesLeft - cycles - 3) | 3;
    Record(cycles);
  }

  // The 68000's own count for the instruction, which a taken short branch after it looks at.
  CPU_INLINE static void Record(int count) {
    g_lastInstrCycles = count;
    g_instruction.ioAccessMark = false;
  }

  // --- The ways out of a handler. ---

  CPU_INLINE Next Finish(int cycles) {
    Charge(cycles);
    return Continue();
  }

  // Timed charging: the handler has spent its time in pieces around its accesses.
  CPU_INLINE Next FinishTimed(int count) {
    Record(count);
    return Continue();
  }

  // As FinishTimed, but the next opcode is one that was fetched before the handler's write.
  CPU_INLINE Next FinishPrefetched(int count, Opcode nextOpcode) {
    Record(count);
    if (kChainHandlers && cyclesLeft >= 0) [[likely]] {
      return Dispatch(nextOpcode);
    }
    g_prefetchWord = nextOpcode;
    g_prefetchPending = true;
    return LeaveFor(Next::Dispatch);
  }

  // A new interrupt mask or trace bit counts before the next instruction.
  CPU_INLINE Next FinishSrWrite(int cycles) {
    Charge(cycles);
    return LeaveFor(Next::Resume);
  }

  // Chained handlers rely on the compiler to make this call a jump. Where it might not, each
  // handler returns to the run loop instead, so that the host stack cannot overflow.
  CPU_INLINE Next Continue() {
    if (kChainHandlers && cyclesLeft >= 0) [[likely]] {
      return Dispatch(Peek());
    }
    return LeaveFor(Next::Dispatch);
  }

  CPU_INLINE Next Dispatch(Opcode opcode) const {
    return g_opcodeHandlers[opcode]({hostPc + 2, cyclesLeft}, opcode);
  }

  CPU_INLINE Next LeaveFor(Next next) const {
    Save();
    return cyclesLeft < 0 ? Next::EndSlice : next;
  }
};

}  // namespace cpu
