// MOVE and MOVEA. Programs drive the hardware with MOVE, so each of its accesses falls on its own
// cycle, and like the real chip it has fetched the next opcode by the time it writes.

#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

// A MOVE's time in three pieces, around its read and its write.
struct MoveTiming {
  int beforeRead;
  int beforeWrite;
  int afterWrite;
  int count;
};

constexpr MoveTiming TimingOf(Size size, Mode from, Mode to) {
  // As a destination, -(An) does its subtraction while the bus is busy.
  if (to == Mode::PreDecrement) to = Mode::Indirect;
  const int secondWord = BySize(size, 0, 4);
  return {
      .beforeRead = OperandLead(Size::Word, from),
      .beforeWrite =
          (IsRegister(from) ? 0 : secondWord) + (IsRegister(to) ? 4 : OperandLead(Size::Word, to)),
      .afterWrite = IsRegister(to) ? 0 : 4 + secondWord,
      .count = 4 + OperandTime(size, from) + OperandTime(size, to),
  };
}

template <Size size, Mode from, Mode to, unsigned x>
Next Op_Move(Core core, Opcode opcode) {
  constexpr MoveTiming kTiming = TimingOf(size, from, to);
  core.Spend(kTiming.beforeRead);
  const auto value = ReadOperand<size, from>(core, RegisterField(opcode));

  core.Spend(kTiming.beforeWrite);
  const Operand<size, to> destination(core, x);
  const Opcode nextOpcode = core.Peek();
  destination.Write(core, value);
  SetLogicFlags(value);

  core.Spend(kTiming.afterWrite);
  return core.FinishPrefetched(kTiming.count, nextOpcode);
}

template <Size size, Mode from, unsigned x>
Next Op_Movea(Core core, Opcode opcode) {
  g_cpu.a(x) = SignExtend(ReadOperand<size, from>(core, RegisterField(opcode)));
  return core.Finish(4 + OperandTime(size, from));
}

// The size chooses the line, and the destination has its register above its mode.
constexpr unsigned MoveOpcode(Size size, Mode to, unsigned x) {
  const unsigned line = size == Size::Byte ? 0x1000 : size == Size::Long ? 0x2000 : 0x3000;
  const unsigned destination = ModeBits(to) | x;
  return line | RegisterBits(destination & 7) | (destination >> 3) << 6;
}

}  // namespace

void InstallMove() {
  ForEach<Sizes, AllModes, AlterableDataModes, Registers>(
      [](auto size, auto from, auto to, auto x) {
        if constexpr (Allows(size, from) && (HasRegister(to) || x == 0)) {
          Install(MoveOpcode(size, to, x), from, Op_Move<size, from, to, x>);
        }
      });
  ForEach<WordAndLong, AllModes, Registers>([](auto size, auto from, auto x) {
    Install(MoveOpcode(size, Mode::AddressRegister, x), from, Op_Movea<size, from, x>);
  });
}

}  // namespace cpu
