// The instructions with one operand: NEGX, CLR, NEG, NOT, NBCD, TST, TAS, SWAP and EXT.

#include <bit>

#include "cpu/ops/alu.h"
#include "cpu/ops/families.h"

namespace cpu {
namespace {

// Each is its opcode.
enum class Unary { Negx = 0x4000, Neg = 0x4400, Not = 0x4600, Nbcd = 0x4800, Tas = 0x4AC0 };

// TAS marks a byte as taken with its top bit.
constexpr uint8_t kTasBit = 0x80;

// Computes 0 - value - X in packed decimal: a binary negation, then a correction of 6 for each
// digit that borrowed. With X clear, 0x25 gives 0xDB, then 0xD5, then 0x75, which is 100 - 25.
uint8_t NegateDecimal(uint8_t value) {
  // The low digit borrows unless it and X are both 0. So 0x20 with X clear needs only the high
  // correction, and gives 0x80.
  const bool lowBorrow = (value & 0x0F) != 0 || g_flags.x;
  // Only a zero value with X clear avoids the borrow and stays 0; with X set, zero becomes 0x99.
  const bool borrow = value != 0 || g_flags.x;
  const uint8_t result = -value - g_flags.x - (lowBorrow ? 0x06 : 0) - (borrow ? 0x60 : 0);
  return SetExtendedFlags(result, borrow, false);
}

// Returns the value to write back and sets the flags on the way, so the caller needs no
// operation-specific code.
template <Unary op, typename T>
CPU_INLINE T Apply(T value) {
  if constexpr (op == Unary::Negx) return Compute<Alu::SubX>(T{0}, value);
  if constexpr (op == Unary::Neg) return Subtract(T{0}, value);
  if constexpr (op == Unary::Not) return SetLogicFlags<T>(~value);
  if constexpr (op == Unary::Nbcd) return NegateDecimal(value);
  // The flags describe the byte as it was read, before the top bit is set.
  if constexpr (op == Unary::Tas) return SetLogicFlags(value) | kTasBit;
}

constexpr int kSwapOrExtCycles = 4;
constexpr int kTstCycles = 4;  // and the operand's time

// TAS on a register takes the ordinary 4 cycles of a byte operation; in memory it has a time of
// its own.
constexpr int Cycles(Unary op, Size size, Mode mode) {
  if (!IsMemory(mode)) return op == Unary::Nbcd ? 6 : BySize(size, 4, 6);
  return op == Unary::Tas ? 14 + OperandTime(size, mode) : ModifyTime(size, mode);
}

template <Unary op, Size size, Mode mode>
Next Op_Unary(Core core, Opcode opcode) {
  // One Operand serves both the read and the write, so the result goes back to the place it came
  // from.
  const Operand<size, mode> operand(core, RegisterField(opcode));
  operand.Write(core, Apply<op>(operand.Read(core)));
  return core.Finish(Cycles(op, size, mode));
}

// Takes the time of a read and a write, but only writes.
template <Size size, Mode mode>
Next Op_Clr(Core core, Opcode opcode) {
  Operand<size, mode>(core, RegisterField(opcode)).Write(core, 0);
  SetLogicFlags(0);
  return core.Finish(IsMemory(mode) ? ModifyTime(size, mode) : BySize(size, 4, 8));
}

template <Size size, Mode mode>
Next Op_Tst(Core core, Opcode opcode) {
  // The lead passes before the read, and the remaining time after it, so that the access falls at
  // its place within the instruction.
  core.Spend(OperandLead(Size::Word, mode));
  SetLogicFlags(ReadOperand<size, mode>(core, RegisterField(opcode)));
  core.Spend(IsMemory(mode) ? OperationCycles(size) : kTstCycles);
  return core.FinishTimed(kTstCycles + OperandTime(size, mode));
}

Next Op_Swap(Core core, Opcode opcode) {
  uint32_t& dn = g_cpu.d(RegisterField(opcode));
  // Rotating by 16 exchanges the halves, and the flags come from the full 32-bit result.
  dn = SetLogicFlags(std::rotl(dn, 16));
  return core.Finish(kSwapOrExtCycles);
}

template <typename From, typename To>
Next Op_Ext(Core core, Opcode opcode) {
  uint32_t& dn = g_cpu.d(RegisterField(opcode));
  // Only the destination's width is replaced: a byte-to-word extension turns 0x12345680 into
  // 0x1234FF80, with the flags taken from 0xFF80.
  SetLowPart(dn, SetLogicFlags<To>(SignExtend<From>(dn)));
  return core.Finish(kSwapOrExtCycles);
}

}  // namespace

void InstallUnary() {
  const auto installUnary = [](auto op, auto size, auto mode) {
    Install(static_cast<unsigned>(op()) | SizeBits(size), mode, Op_Unary<op, size, mode>);
  };
  ForEach<Choices<Unary::Negx, Unary::Neg, Unary::Not>, Sizes, AlterableDataModes>(installUnary);
  // Byte size adds no bits to the opcode, so TAS keeps the 0xC0 that sets it apart from TST.
  ForEach<Choices<Unary::Nbcd, Unary::Tas>, Choices<Size::Byte>, AlterableDataModes>(installUnary);
  ForEach<Sizes, AlterableDataModes>([](auto size, auto mode) {
    Install(0x4200 | SizeBits(size), mode, Op_Clr<size, mode>);
    Install(0x4A00 | SizeBits(size), mode, Op_Tst<size, mode>);
  });
  InstallRange(0x4840, 8, Op_Swap);
  InstallRange(0x4880, 8, Op_Ext<uint8_t, uint16_t>);
  InstallRange(0x48C0, 8, Op_Ext<uint16_t, uint32_t>);
}

}  // namespace cpu
