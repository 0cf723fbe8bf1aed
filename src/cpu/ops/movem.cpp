// MOVEM: a list of registers to or from memory, each access on its own cycle.

#include <bit>

#include "cpu/ops/families.h"

namespace cpu {
namespace {

// Two cycles a byte.
template <typename T>
constexpr int kTransferCycles = 2 * sizeof(T);

// The time without the transfers. The steps of (An)+ and -(An) cost nothing.
constexpr int BaseCycles(Mode mode) {
  return 4 + OperandTime(Size::Word, mode == Mode::PreDecrement ? Mode::Indirect : mode);
}

// Loading takes a bus cycle more than storing.
constexpr int kLoadCycles = 4;

// Bit 0 of the mask is D0 and bit 15 is A7.
template <Size size, Mode mode>
Next Op_MovemToMemory(Core core, Opcode opcode) {
  using T = Unsigned<size>;
  unsigned mask = core.Fetch<uint16_t>();
  uint32_t address = EffectiveAddress<mode>(core, RegisterField(opcode));
  for (; mask != 0; mask &= mask - 1) {
    core.Write<T>(address, g_cpu.registers[std::countr_zero(mask)]);
    address += sizeof(T);
    core.Spend(kTransferCycles<T>);
  }
  return core.Finish(BaseCycles(mode));
}

// With -(An) everything runs backwards, the mask too.
template <Size size>
Next Op_MovemPush(Core core, Opcode opcode) {
  using T = Unsigned<size>;
  uint32_t address = g_cpu.a(RegisterField(opcode));
  for (unsigned mask = core.Fetch<uint16_t>(); mask != 0; mask &= mask - 1) {
    address -= sizeof(T);
    core.Spend(kTransferCycles<T>);
    core.Write<T>(address, g_cpu.registers[15 - std::countr_zero(mask)]);
  }
  g_cpu.a(RegisterField(opcode)) = address;
  return core.Finish(BaseCycles(Mode::PreDecrement));
}

template <Size size, Mode mode>
Next Op_MovemToRegisters(Core core, Opcode opcode) {
  using T = Unsigned<size>;
  unsigned mask = core.Fetch<uint16_t>();
  uint32_t address = EffectiveAddress<mode>(core, RegisterField(opcode));
  for (; mask != 0; mask &= mask - 1) {
    g_cpu.registers[std::countr_zero(mask)] = SignExtend(core.Read<T>(address));
    address += sizeof(T);
    core.Spend(kTransferCycles<T>);
  }
  if constexpr (mode == Mode::PostIncrement) g_cpu.a(RegisterField(opcode)) = address;
  return core.Finish(kLoadCycles + BaseCycles(mode));
}

constexpr unsigned LongBit(Size size) { return size == Size::Long ? 0x0040 : 0; }

}  // namespace

void InstallMovem() {
  ForEach<WordAndLong, AlterableControlModes>([](auto size, auto mode) {
    Install(0x4880 | LongBit(size), mode, Op_MovemToMemory<size, mode>);
  });
  ForEach<WordAndLong>(
      [](auto size) { Install(0x4880 | LongBit(size), Mode::PreDecrement, Op_MovemPush<size>); });
  ForEach<WordAndLong, ControlModes::And<Mode::PostIncrement>>([](auto size, auto mode) {
    Install(0x4C80 | LongBit(size), mode, Op_MovemToRegisters<size, mode>);
  });
}

}  // namespace cpu
