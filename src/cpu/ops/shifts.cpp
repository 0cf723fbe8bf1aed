// The shifts and rotates. The 68000 moves one bit at a time; in 64 bits the host gets the same
// result and flags in one step, even for counts beyond the operand's width.

#include <bit>

#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

// Numbered as in bits 10-8 of the memory forms: the kind, then the direction.
enum class Shift { Asr, Asl, Lsr, Lsl, Roxr, Roxl, Ror, Rol };

constexpr bool IsLeft(Shift op) { return static_cast<int>(op) & 1; }

template <Shift op, typename T>
CPU_INLINE T ShiftLeft(T value, unsigned count) {
  const uint64_t wide = uint64_t{value} << count;
  const T result = SetLogicFlags<T>(wide);
  g_flags.x = g_flags.c = wide >> kBits<T> & 1;
  // The sign has changed on the way unless shifting back restores the value.
  if (op == Shift::Asl) g_flags.v = int64_t{Signed(result)} >> count != Signed(value);
  return result;
}

template <Shift op, typename T>
CPU_INLINE T ShiftRight(T value, unsigned count) {
  const int64_t wide = op == Shift::Asr ? int64_t{Signed(value)} : int64_t{value};
  const int64_t beforeLastStep = wide >> (count - 1);
  const T result = SetLogicFlags<T>(beforeLastStep >> 1);
  g_flags.x = g_flags.c = beforeLastStep & 1;
  return result;
}

template <Shift op, typename T>
CPU_INLINE T Rotate(T value, unsigned count) {
  const T result = SetLogicFlags(IsLeft(op) ? std::rotl(value, count) : std::rotr(value, count));
  g_flags.c = IsLeft(op) ? result & 1 : Signed(result) < 0;
  return result;
}

// X is one more bit, above the operand.
template <Shift op, typename T>
CPU_INLINE T RotateThroughX(T value, unsigned count) {
  constexpr unsigned kWidth = kBits<T> + 1;
  const unsigned left = IsLeft(op) ? count % kWidth : kWidth - count % kWidth;
  const uint64_t wide = uint64_t{g_flags.x} << kBits<T> | value;
  const uint64_t rotated = wide << left | wide >> (kWidth - left);
  const T result = SetLogicFlags<T>(rotated);
  g_flags.x = g_flags.c = rotated >> kBits<T> & 1;
  return result;
}

// The count is 0-63.
template <Shift op, typename T>
CPU_INLINE T Apply(T value, unsigned count) {
  using enum Shift;
  if constexpr (op == Roxl || op == Roxr) return RotateThroughX<op>(value, count);
  if (count == 0) return SetLogicFlags(value);
  if constexpr (op == Rol || op == Ror) return Rotate<op>(value, count);
  return IsLeft(op) ? ShiftLeft<op>(value, count) : ShiftRight<op>(value, count);
}

// A register form takes this, and 2 more for each bit that it moves.
constexpr int RegisterShiftCycles(Size size) { return BySize(size, 6, 8); }
constexpr int kBitCycles = 2;

template <Shift op, Size size, Mode mode>
CPU_INLINE void ShiftOperand(Core& core, Opcode opcode, unsigned count) {
  const Operand<size, mode> operand(core, RegisterField(opcode));
  operand.Write(core, Apply<op>(operand.Read(core), count));
}

template <Shift op, Size size, unsigned count>
Next Op_ShiftByConstant(Core core, Opcode opcode) {
  ShiftOperand<op, size, Mode::DataRegister>(core, opcode, count);
  return core.Finish(RegisterShiftCycles(size) + kBitCycles * count);
}

template <Shift op, Size size, unsigned x>
Next Op_ShiftByRegister(Core core, Opcode opcode) {
  const int count = g_cpu.d(x) % 64;
  ShiftOperand<op, size, Mode::DataRegister>(core, opcode, count);
  core.Spend(kBitCycles * count);  // not part of the recorded count
  return core.Finish(RegisterShiftCycles(size));
}

template <Shift op, Mode mode>
Next Op_ShiftMemory(Core core, Opcode opcode) {
  ShiftOperand<op, Size::Word, mode>(core, opcode, 1);
  return core.Finish(ModifyTime(Size::Word, mode));
}

// The register forms have the kind in bits 4-3.
constexpr unsigned RegisterFormOpcode(Shift op, Size size, unsigned field) {
  const auto number = static_cast<unsigned>(op);
  return 0xE000 | RegisterBits(field) | (number & 1) << 8 | SizeBits(size) | (number >> 1) << 3;
}

}  // namespace

void InstallShifts() {
  using enum Shift;
  using Shifts = Choices<Asr, Asl, Lsr, Lsl, Roxr, Roxl, Ror, Rol>;
  ForEach<Shifts, Sizes, Registers>([](auto op, auto size, auto field) {
    constexpr unsigned kCountInRegister = 0x0020;
    const unsigned opcode = RegisterFormOpcode(op, size, field);
    InstallRange(opcode, 8, Op_ShiftByConstant<op, size, QuickValue(field)>);
    InstallRange(opcode | kCountInRegister, 8, Op_ShiftByRegister<op, size, field>);
  });
  ForEach<Shifts, AlterableMemoryModes>([](auto op, auto mode) {
    Install(0xE0C0 | static_cast<unsigned>(op()) << 8, mode, Op_ShiftMemory<op, mode>);
  });
}

}  // namespace cpu
