// BTST, BCHG, BCLR and BSET: on all 32 bits of a data register, or on a byte elsewhere.

#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

// Numbered as in bits 7-6.
enum class BitOp { Test, Change, Clear, Set };

constexpr int kNumberWordCycles = 4;  // the static form reads its bit number first

constexpr int Cycles(BitOp op, Mode mode) {
  constexpr std::array kOnRegister = {6, 8, 10, 8};
  if (mode == Mode::DataRegister) return kOnRegister[static_cast<int>(op)];
  return op == BitOp::Test ? 4 + OperandTime(Size::Byte, mode) : ModifyTime(Size::Byte, mode);
}

template <BitOp op, Mode mode>
CPU_INLINE void TestAndChange(Core& core, unsigned reg, uint32_t number) {
  constexpr Size kSize = mode == Mode::DataRegister ? Size::Long : Size::Byte;
  const uint32_t bit = 1u << number % kBits<Unsigned<kSize>>;

  const Operand<kSize, mode> operand(core, reg);
  const auto value = operand.Read(core);
  g_flags.nz = PackNz(FlagN(), (value & bit) == 0);
  if constexpr (op == BitOp::Test) operand.Step();
  if constexpr (op == BitOp::Change) operand.Write(core, value ^ bit);
  if constexpr (op == BitOp::Clear) operand.Write(core, value & ~bit);
  if constexpr (op == BitOp::Set) operand.Write(core, value | bit);
}

// The bit number is in Dx.
template <BitOp op, Mode mode, unsigned x>
Next Op_DynamicBit(Core core, Opcode opcode) {
  TestAndChange<op, mode>(core, RegisterField(opcode), g_cpu.d(x));
  return core.Finish(Cycles(op, mode));
}

// The bit number is in an extension word.
template <BitOp op, Mode mode>
Next Op_StaticBit(Core core, Opcode opcode) {
  const auto number = core.Fetch<uint8_t>();
  TestAndChange<op, mode>(core, RegisterField(opcode), number);
  return core.Finish(kNumberWordCycles + Cycles(op, mode));
}

template <BitOp op, typename Modes>
void InstallBitOp() {
  static constexpr unsigned kOpBits = static_cast<unsigned>(op) << 6;
  ForEach<Modes, Registers>([](auto mode, auto x) {
    Install(0x0100 | RegisterBits(x) | kOpBits, mode, Op_DynamicBit<op, mode, x>);
  });
  ForEach<Modes>([](auto mode) {
    if constexpr (mode != Mode::Immediate) Install(0x0800 | kOpBits, mode, Op_StaticBit<op, mode>);
  });
}

}  // namespace

void InstallBits() {
  InstallBitOp<BitOp::Test, DataModes>();
  InstallBitOp<BitOp::Change, AlterableDataModes>();
  InstallBitOp<BitOp::Clear, AlterableDataModes>();
  InstallBitOp<BitOp::Set, AlterableDataModes>();
}

}  // namespace cpu
