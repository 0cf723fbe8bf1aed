// MULU, MULS, DIVU and DIVS, in the 68000's own time: its multiply spends a step on each bit of
// the source that makes it add or subtract, and its divide runs a shift-and-subtract loop whose
// steps differ in length.

#include <bit>

#include "cpu/exceptions.h"
#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

constexpr int kZeroDivideCycles = 38;  // the divisor is tested before the loop starts

// MULU adds for each 1 bit. MULS recodes the source in pairs of bits, with a 0 below bit 0, and
// adds or subtracts wherever the two differ.
template <typename Word>
constexpr int MultiplyCycles(uint16_t source) {
  constexpr int kBaseCycles = 38;
  constexpr int kStepCycles = 2;
  const uint16_t steps = std::is_signed_v<Word> ? source ^ source << 1 : source;
  return kBaseCycles + kStepCycles * std::popcount(steps);
}

// The loop finds quotient bits 15-1 by shifting the remainder left and subtracting the divisor
// where it fits. A step whose shift carries a bit out subtracts at once; one that compares and
// subtracts takes 2 cycles more, and one that compares and does not, 4; the base holds the set-up
// and bit 0. A dividend whose high word is not below the divisor is refused before the loop.
constexpr int DivuCycles(uint32_t dividend, uint16_t divisor) {
  constexpr int kOverflowCycles = 10;
  constexpr int kBaseCycles = 76;
  if (dividend >> 16 >= divisor) return kOverflowCycles;

  const uint32_t shiftedDivisor = uint32_t{divisor} << 16;
  int cycles = kBaseCycles;
  for (int step = 0; step < 15; ++step) {
    const bool carry = dividend >> 31;
    dividend <<= 1;
    if (carry) {
      dividend -= shiftedDivisor;
    } else if (dividend >= shiftedDivisor) {
      dividend -= shiftedDivisor;
      cycles += 2;
    } else {
      cycles += 4;
    }
  }
  return cycles;
}

// DIVS divides the magnitudes: 2 cycles to negate a negative dividend, the overflow test on the
// magnitudes before the loop, then 2 cycles for each 0 in bits 15-1 of the quotient's magnitude,
// and the signs put right at the end.
constexpr int DivsCycles(int32_t dividend, int16_t divisor) {
  constexpr int kOverflowCycles = 16;
  constexpr int kNegativeDividendCycles = 2;
  const bool negative = dividend < 0;
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(dividend) : dividend;
  const uint16_t divisorMagnitude = divisor < 0 ? -divisor : divisor;
  const int signCycles = negative ? kNegativeDividendCycles : 0;
  if (magnitude >> 16 >= divisorMagnitude) return kOverflowCycles + signCycles;

  // A positive divisor takes 2 cycles less with a positive dividend, and 2 more with a negative.
  constexpr int kBaseCycles = 122;
  const auto quotient = static_cast<uint16_t>(magnitude / divisorMagnitude);
  const int zeros = 15 - std::popcount(static_cast<uint16_t>(quotient >> 1));
  const int signTest = divisor < 0 ? 0 : negative ? 2 : -2;
  return kBaseCycles + signCycles + signTest + 2 * zeros;
}

// `Word` is uint16_t for MULU and DIVU, int16_t for MULS and DIVS.
template <typename Word, Mode mode, unsigned x>
Next Op_Multiply(Core core, Opcode opcode) {
  const uint16_t source = ReadOperand<Size::Word, mode>(core, RegisterField(opcode));
  const int64_t product = int64_t{static_cast<Word>(source)} * static_cast<Word>(g_cpu.d(x));
  g_cpu.d(x) = SetLogicFlags<uint32_t>(product);
  return core.Finish(MultiplyCycles<Word>(source) + OperandTime(Size::Word, mode));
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

  const uint32_t dividend = g_cpu.d(x);
  g_cpu.d(x) = Divide(dividend, divisor);
  const int cycles = std::is_signed_v<Word> ? DivsCycles(Signed(dividend), divisor)
                                            : DivuCycles(dividend, divisor);
  return core.Finish(cycles + kOperandTime);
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
