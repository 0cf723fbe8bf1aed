// The two-operand operations and their flags, whatever instruction asks for them.
#pragma once

#include <cstdint>

#include "cpu/operand.h"
#include "cpu/status_register.h"

namespace cpu {

enum class Alu { Or, And, Eor, Add, Sub, Cmp, AddX, SubX, Abcd, Sbcd };

// The time of an operation on what is already in the CPU: a bus cycle, or two for a long.
constexpr int OperationCycles(Size size) { return BySize(size, 4, 8); }

template <typename T>
CPU_INLINE T Add(T d, T s) {
  T result;
  std::make_signed_t<T> signedResult;
  g_flags.x = g_flags.c = __builtin_add_overflow(d, s, &result);
  g_flags.v = __builtin_add_overflow(Signed(d), Signed(s), &signedResult);
  g_flags.nz = Signed(signedResult);
  return result;
}

// Leaves X alone.
template <typename T>
CPU_INLINE T Compare(T d, T s) {
  std::make_signed_t<T> difference;
  g_flags.c = d < s;
  g_flags.v = __builtin_sub_overflow(Signed(d), Signed(s), &difference);
  g_flags.nz = Signed(difference);
  return difference;
}

template <typename T>
CPU_INLINE T Subtract(T d, T s) {
  const T result = Compare(d, s);
  g_flags.x = g_flags.c;
  return result;
}

// The flags of one step of a multi-precision operation: Z survives only a result of zero, so that
// it ends up telling of the whole number.
template <typename T>
CPU_INLINE T SetExtendedFlags(T result, bool carry, bool overflow) {
  g_flags.nz = PackNz(Signed(result) < 0, FlagZ() && result == 0);
  g_flags.x = g_flags.c = carry;
  g_flags.v = overflow;
  return result;
}

// d + s + X for a sign of 1, d - s - X for -1.
template <int kSign, typename T>
CPU_INLINE T AddExtended(T d, T s) {
  const int64_t exact = d + kSign * (int64_t{s} + g_flags.x);
  const int64_t exactSigned = Signed(d) + kSign * (int64_t{Signed(s)} + g_flags.x);
  const T result = exact;
  return SetExtendedFlags(result, exact != result, exactSigned != Signed(result));
}

// The binary operation, then 6 more for each digit that carried or passed 9.
inline uint8_t AddDecimal(uint8_t d, uint8_t s) {
  const int sum = d + s + g_flags.x;
  const bool lowCarry = (d & 0x0F) + (s & 0x0F) + g_flags.x > 9;
  const bool carry = sum > 0x99;
  return SetExtendedFlags<uint8_t>(sum + (lowCarry ? 0x06 : 0) + (carry ? 0x60 : 0), carry, false);
}

inline uint8_t SubtractDecimal(uint8_t d, uint8_t s) {
  const uint8_t difference = d - s - g_flags.x;
  const bool lowBorrow = (d & 0x0F) < (s & 0x0F) + g_flags.x || (difference & 0x0F) > 9;
  const bool highBorrow = d < s + g_flags.x || difference > 0x99;
  const uint8_t result = difference - (lowBorrow ? 0x06 : 0) - (highBorrow ? 0x60 : 0);
  return SetExtendedFlags(result, highBorrow || (lowBorrow && difference < 0x06), false);
}

// The result of a logical operation, without the flags.
template <Alu op, typename T>
constexpr T Logic(T d, T s) {
  return op == Alu::Or ? d | s : op == Alu::And ? d & s : d ^ s;
}

template <Alu op, typename T>
CPU_INLINE T Compute(T d, T s) {
  using enum Alu;
  if constexpr (op == Or || op == And || op == Eor) return SetLogicFlags(Logic<op>(d, s));
  if constexpr (op == Add) return cpu::Add(d, s);
  if constexpr (op == Sub) return Subtract(d, s);
  if constexpr (op == Cmp) return Compare(d, s);
  if constexpr (op == AddX) return AddExtended<1>(d, s);
  if constexpr (op == SubX) return AddExtended<-1>(d, s);
  if constexpr (op == Abcd) return AddDecimal(d, s);
  if constexpr (op == Sbcd) return SubtractDecimal(d, s);
}

// destination := destination op source. The flags are set before the write; CMP writes nothing.
template <Alu op, Size size, Mode mode>
CPU_INLINE void Combine(Core& core, unsigned reg, Unsigned<size> source) {
  const Operand<size, mode> destination(core, reg);
  const auto result = Compute<op>(destination.Read(core), source);
  if constexpr (op == Alu::Cmp) {
    destination.Step();
  } else {
    destination.Write(core, result);
  }
}

}  // namespace cpu
