// The addressing modes: where an operand is, and how long the 68000 takes to get at it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "cpu/core.h"

namespace cpu {

// The first seven are numbered as their mode field. The others have mode 7, and are in the order
// of their register field.
enum class Mode {
  DataRegister,     // Dn
  AddressRegister,  // An
  Indirect,         // (An)
  PostIncrement,    // (An)+
  PreDecrement,     // -(An)
  Displacement,     // d16(An)
  Indexed,          // d8(An,Xn)
  AbsoluteWord,     // abs.W
  AbsoluteLong,     // abs.L
  PcDisplacement,   // d16(PC)
  PcIndexed,        // d8(PC,Xn)
  Immediate,        // #imm
};

constexpr bool IsRegister(Mode mode) { return mode <= Mode::AddressRegister; }
constexpr bool IsMemory(Mode mode) { return !IsRegister(mode) && mode != Mode::Immediate; }

// A cycle count for each mode.
struct ModeTable {
  std::array<int, 12> cycles;
  constexpr int operator[](Mode mode) const { return cycles[static_cast<int>(mode)]; }
};

// The time to form an operand's address and read it. A long takes one more bus cycle.
constexpr int OperandTime(Size size, Mode mode) {
  constexpr ModeTable kWordTime{{0, 0, 4, 4, 6, 8, 10, 8, 12, 8, 10, 4}};
  return kWordTime[mode] + (size == Size::Long && !IsRegister(mode) ? 4 : 0);
}

// The same in whole bus cycles: how far into an instruction the access falls.
constexpr int OperandLead(Size size, Mode mode) { return (OperandTime(size, mode) + 3) & ~3; }

// Picks a count by size: bytes and words take the same time.
constexpr int BySize(Size size, int byteOrWord, int longWord) {
  return size == Size::Long ? longWord : byteOrWord;
}

// The time of an instruction that reads an operand in memory and writes it back.
constexpr int ModifyTime(Size size, Mode mode) {
  return BySize(size, 8, 12) + OperandTime(size, mode);
}

// The register that bits 2-0 of an opcode name. The one in bits 11-9 is fixed in the handler.
constexpr unsigned RegisterField(Opcode opcode) { return opcode & 7; }

// Changes the low byte, the low word or all of a register.
template <typename T>
CPU_INLINE void SetLowPart(uint32_t& target, T value) {
  std::memcpy(&target, &value, sizeof value);
}

// The index register plus the 8-bit displacement of a brief extension word.
CPU_INLINE uint32_t Cpu_ReadIndexExtension(Core& core) {
  constexpr uint16_t kLongIndex = 0x0800;
  const size_t extension = core.Fetch<uint16_t>();
  const uint32_t index = g_cpu.registers[extension >> 12];
  return (extension & kLongIndex ? index : SignExtend<uint16_t>(index)) +
         SignExtend<uint8_t>(extension);
}

// The address that a mode names, without any step. Takes the mode's extension words.
template <Mode mode>
CPU_INLINE uint32_t EffectiveAddress(Core& core, unsigned reg) {
  using enum Mode;
  if constexpr (mode == AbsoluteWord) {
    return SignExtend(core.Fetch<uint16_t>());
  } else if constexpr (mode == AbsoluteLong) {
    return core.Fetch<uint32_t>();
  } else {
    uint32_t address = mode == PcDisplacement || mode == PcIndexed ? core.Pc() : g_cpu.a(reg);
    if (mode == Displacement || mode == PcDisplacement) {
      address += SignExtend(core.Fetch<uint16_t>());
    }
    if (mode == Indexed || mode == PcIndexed) address += Cpu_ReadIndexExtension(core);
    return address;
  }
}

template <Size size, Mode mode>
class Operand {
 public:
  using T = Unsigned<size>;

  CPU_INLINE Operand(Core& core, unsigned reg) : reg_(reg) {
    if constexpr (IsMemory(mode)) address_ = EffectiveAddress<mode>(core, reg);
    if constexpr (mode == Mode::PreDecrement) address_ -= StepSize();
  }

  CPU_INLINE T Read(Core& core) const {
    if constexpr (mode == Mode::DataRegister) return g_cpu.d(reg_);
    if constexpr (mode == Mode::AddressRegister) return g_cpu.a(reg_);
    if constexpr (mode == Mode::Immediate) return core.Fetch<T>();
    if constexpr (IsMemory(mode)) return core.Read<T>(address_);
  }

  // A write is always the last access to its operand.
  CPU_INLINE void Write(Core& core, T value) const {
    if constexpr (mode == Mode::DataRegister) {
      SetLowPart(g_cpu.d(reg_), value);
    } else {
      core.Write(address_, value);
      Step();
    }
  }

  // (An)+ and -(An) move only after the last access, so a fault leaves the register as it was.
  CPU_INLINE void Step() const {
    if constexpr (mode == Mode::PostIncrement) g_cpu.a(reg_) = address_ + StepSize();
    if constexpr (mode == Mode::PreDecrement) g_cpu.a(reg_) = address_;
  }

 private:
  // The stack pointer stays even.
  CPU_INLINE uint32_t StepSize() const { return size == Size::Byte && reg_ == 7 ? 2 : sizeof(T); }

  unsigned reg_;
  uint32_t address_ = 0;
};

// An operand that is only read.
template <Size size, Mode mode>
CPU_INLINE Unsigned<size> ReadOperand(Core& core, unsigned reg) {
  const Operand<size, mode> operand(core, reg);
  const auto value = operand.Read(core);
  operand.Step();
  return value;
}

}  // namespace cpu
