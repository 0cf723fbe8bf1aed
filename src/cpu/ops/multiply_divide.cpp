// MULU, MULS, DIVU and DIVS. Their times are not the real chip's: a multiplication takes only the
// part that depends on its operand, and a division a constant.

#include <bit>

#include "cpu/exceptions.h"
#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

constexpr int kMultiplyStepCycles = 2;
constexpr int kDivuCycles = 133;
constexpr int kDivsCycles = 150;
constexpr int kZeroDivideCycles = 38;

// `Word` is uint16_t for MULU and DIVU, int16_t for MULS and DIVS.
template <typename Word, Mode mode, unsigned x>
Next Op_Multiply(Core core, Opcode opcode) {
  const uint16_t source = ReadOperand<Size::Word, mode>(core, RegisterField(opcode));
  const int64_t product = int64_t{static_cast<Word>(source)} * static_cast<Word>(g_cpu.d(x));
  g_cpu.d(x) = SetLogicFlags<uint32_t>(product);

  // MULU adds for each 1 bit; MULS adds or subtracts wherever two neighbouring bits differ.
  const uint16_t steps = std::is_signed_v<Word> ? source ^ source << 1 : source;
  core.Spend(kMultiplyStepCycles * std::popcount(steps));
  return core.Finish(0);
}

// The remainder goes to the high word. A quotient that does not fit a word changes only the flags.
template <typename Word>
uint32_t Divide(uint32_t operand, Word divisor) {
  const int64_t dividend = std::is_signed_v<Word> ? int64_t{Signed(operand)} : int64_t{operand};
  const int64_t quotient = dividend / divisor;
  if (quotient != static_cast<Word>(quotient)) {
    SetLogicFlags(1);
    g_flags.v = true;
    return operand;
  }
  return MakeLong(dividend % divisor, SetLogicFlags<uint16_t>(quotient));
}

template <typename Word, Mode mode, unsigned x>
Next Op_Divide(Core core, Opcode opcode) {
  constexpr int kOperandTime = OperandTime(Size::Word, mode);
  const auto divisor =
      static_cast<Word>(ReadOperand<Size::Word, mode>(core, RegisterField(opcode)));
  if (divisor == 0) return Cpu_Trap(core, kZeroDivideVector, kZeroDivideCycles + kOperandTime);

  g_cpu.d(x) = Divide(g_cpu.d(x), divisor);
  return core.Finish((std::is_signed_v<Word> ? kDivsCycles : kDivuCycles) + kOperandTime);
}

}  // namespace

void InstallMultiplyDivide() {
  ForEach<DataModes, Registers>([](auto mode, auto x) {
    Install(0x80C0 | RegisterBits(x), mode, Op_Divide<uint16_t, mode, x>);
    Install(0x81C0 | RegisterBits(x), mode, Op_Divide<int16_t, mode, x>);
    Install(0xC0C0 | RegisterBits(x), mode, Op_Multiply<uint16_t, mode, x>);
    Install(0xC1C0 | RegisterBits(x), mode, Op_Multiply<int16_t, mode, x>);
  });
}

}  // namespace cpu
