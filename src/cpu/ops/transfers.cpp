// MOVEP, which reaches 8-bit peripherals on one half of the data bus, and EXG.

#include <utility>

#include "cpu/ops/families.h"

namespace cpu {
namespace {

// MOVEP moves a word or long between a data register and alternate bytes of memory, one byte
// access at a time, at an address made from An and a displacement. EXG swaps two entries of the
// register array. Neither handler touches the flags, and the installer gives each register in bits
// 11-9 its own instance.
constexpr int MovepCycles(Size size) { return BySize(size, 16, 24); }
constexpr int kExgCycles = 6;

// The most significant byte first, at every second address.
template <Size size, unsigned x>
Next Op_MovepToRegister(Core core, Opcode opcode) {
  const uint32_t address = EffectiveAddress<Mode::Displacement>(core, RegisterField(opcode));
  Unsigned<size> value = 0;
  for (unsigned i = 0; i < sizeof value; ++i) {
    value = value << 8 | core.Read<uint8_t>(address + 2 * i);
  }
  // The word form replaces only the low half of Dx.
  SetLowPart(g_cpu.d(x), value);
  return core.Finish(MovepCycles(size));
}

template <Size size, unsigned x>
Next Op_MovepToMemory(Core core, Opcode opcode) {
  const uint32_t address = EffectiveAddress<Mode::Displacement>(core, RegisterField(opcode));
  constexpr unsigned kBytes = sizeof(Unsigned<size>);
  for (unsigned i = 0; i < kBytes; ++i) {
    // The shift brings each byte down to the low 8 bits, which are all that the write keeps: 24,
    // 16, 8 and 0 for a long, 8 and 0 for a word.
    core.Write<uint8_t>(address + 2 * i, g_cpu.d(x) >> 8 * (kBytes - 1 - i));
  }
  return core.Finish(MovepCycles(size));
}

// Where each kind of register starts in g_cpu.registers.
constexpr unsigned kData = 0;
constexpr unsigned kAddress = 8;

template <unsigned x, unsigned otherKind>
Next Op_Exg(Core core, Opcode opcode) {
  std::swap(g_cpu.registers[x], g_cpu.registers[otherKind + RegisterField(opcode)]);
  return core.Finish(kExgCycles);
}

}  // namespace

void InstallTransfers() {
  ForEach<Registers>([](auto x) {
    InstallRange(0x0108 | RegisterBits(x), 8, Op_MovepToRegister<Size::Word, x>);
    InstallRange(0x0148 | RegisterBits(x), 8, Op_MovepToRegister<Size::Long, x>);
    InstallRange(0x0188 | RegisterBits(x), 8, Op_MovepToMemory<Size::Word, x>);
    InstallRange(0x01C8 | RegisterBits(x), 8, Op_MovepToMemory<Size::Long, x>);
    InstallRange(0xC140 | RegisterBits(x), 8, Op_Exg<kData + x, kData>);
    InstallRange(0xC148 | RegisterBits(x), 8, Op_Exg<kAddress + x, kAddress>);
    // In the mixed form bits 11-9 name the data register and bits 2-0 the address register: 0xC38A
    // swaps D1 with A2, entries 1 and 10.
    InstallRange(0xC188 | RegisterBits(x), 8, Op_Exg<kData + x, kAddress>);
  });
}

}  // namespace cpu
