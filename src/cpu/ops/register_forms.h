// The forms that lines 8, 9, B, C and D have in common: an operation between register x, named in
// bits 11-9, and the operand in bits 5-0.
#pragma once

#include "cpu/ops/alu.h"
#include "cpu/ops/families.h"

namespace cpu {

inline constexpr unsigned kToOperand = 0x0100;  // the result goes to the operand, not to Dx

// A long operation takes 2 cycles more when no memory read hides its second half; CMP has none.
constexpr int LongOperationTime(Alu op, Mode mode) {
  return op == Alu::Cmp || IsMemory(mode) ? 6 : 8;
}

// op <ea>,Dx
template <Alu op, Size size, Mode mode, unsigned x>
Next Op_ToRegister(Core core, Opcode opcode) {
  core.Spend(OperandLead(size, mode));
  const auto source = ReadOperand<size, mode>(core, RegisterField(opcode));
  Combine<op, size, Mode::DataRegister>(core, x, source);
  core.Spend(OperationCycles(size));
  return core.FinishTimed(BySize(size, 4, LongOperationTime(op, mode)) + OperandTime(size, mode));
}

// op Dx,<ea>
template <Alu op, Size size, Mode mode, unsigned x>
Next Op_ToOperand(Core core, Opcode opcode) {
  constexpr int kPrefetch = IsMemory(mode) ? 4 : 0;
  core.Spend(kPrefetch + OperandLead(size, mode));
  Combine<op, size, mode>(core, RegisterField(opcode), g_cpu.d(x));
  core.Spend(OperationCycles(size));
  return core.FinishTimed(kPrefetch + OperationCycles(size) + OperandTime(size, mode));
}

// ADDA, SUBA, CMPA <ea>,Ax: always on the whole register, and only CMPA sets flags.
template <Alu op, Size size, Mode mode, unsigned x>
Next Op_ToAddressRegister(Core core, Opcode opcode) {
  const uint32_t source = SignExtend(ReadOperand<size, mode>(core, RegisterField(opcode)));
  if constexpr (op == Alu::Add) g_cpu.a(x) += source;
  if constexpr (op == Alu::Sub) g_cpu.a(x) -= source;
  if constexpr (op == Alu::Cmp) Compare(g_cpu.a(x), source);
  constexpr int kTime = BySize(size, op == Alu::Cmp ? 6 : 8, LongOperationTime(op, mode));
  return core.Finish(kTime + OperandTime(size, mode));
}

// ADDX, SUBX, ABCD, SBCD, CMPM: both operands have the same mode.
template <Alu op, Size size, Mode mode, unsigned x, int kCycles>
Next Op_Pair(Core core, Opcode opcode) {
  Combine<op, size, mode>(core, x, ReadOperand<size, mode>(core, RegisterField(opcode)));
  return core.Finish(kCycles);
}

template <Alu op, typename Modes>
void InstallToRegister(unsigned line) {
  ForEach<Sizes, Modes, Registers>([line](auto size, auto mode, auto x) {
    if constexpr (Allows(size, mode)) {
      Install(line | RegisterBits(x) | SizeBits(size), mode, Op_ToRegister<op, size, mode, x>);
    }
  });
}

template <Alu op, typename Modes = AlterableMemoryModes>
void InstallToOperand(unsigned line) {
  ForEach<Sizes, Modes, Registers>([line](auto size, auto mode, auto x) {
    Install(line | RegisterBits(x) | kToOperand | SizeBits(size), mode,
            Op_ToOperand<op, size, mode, x>);
  });
}

template <Alu op>
void InstallToAddressRegister(unsigned line) {
  ForEach<WordAndLong, AllModes, Registers>([line](auto size, auto mode, auto x) {
    Install(line | RegisterBits(x) | (size == Size::Word ? 0x00C0 : 0x01C0), mode,
            Op_ToAddressRegister<op, size, mode, x>);
  });
}

// The pairs sit where op Dx,Dn and op Dx,An would be: the one in registers, the other in memory.
template <Alu op, Size size, Mode mode, int kCycles>
void InstallPair(unsigned line) {
  ForEach<Registers>([line](auto x) {
    Install(line | RegisterBits(x) | kToOperand | SizeBits(size),
            IsMemory(mode) ? Mode::AddressRegister : Mode::DataRegister,
            Op_Pair<op, size, mode, x, kCycles>);
  });
}

}  // namespace cpu
