// Bcc, BRA, BSR, DBcc and Scc: the instructions that test a condition.
//
// A branch only moves hostPc. One that leaves the program region lands in the memory next to it, at
// worst in a margin of trapping opcodes.

#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

// The 68000's counts, by outcome.
constexpr int kTakenCycles = 10;         // every branch that is taken, DBcc's too
constexpr int kShortNotTakenCycles = 8;  // Bcc.B
constexpr int kWordNotTakenCycles = 12;  // Bcc.W, and DBcc whose condition holds
constexpr int kCountExpiredCycles = 14;  // DBcc whose counter has run out
constexpr int kBsrCycles = 18;

// Scc on a register takes 2 more to set the byte than to clear it, but counts them only for ST.
constexpr int kSccCycles = 4;
constexpr int kSetByteCycles = 2;

CPU_INLINE Next Op_BranchWordTaken(Core core) {
  core.hostPc += Signed(core.Peek());
  return core.Finish(kTakenCycles);
}

CPU_INLINE Next SkipDisplacement(Core core, int cycles) {
  core.hostPc += 2;
  return core.Finish(cycles);
}

template <Condition condition>
Next Op_BranchWord(Core core, Opcode /*opcode*/) {
  return Holds(condition) ? Op_BranchWordTaken(core) : SkipDisplacement(core, kWordNotTakenCycles);
}

CPU_INLINE Next Op_BraShort(Core core, Opcode opcode) {
  core.hostPc += Signed<uint8_t>(opcode);
  return core.Finish(kTakenCycles);
}

// A taken branch starts with 2 cycles off the bus, which fit into those that the instruction
// before it spent waiting for the next multiple of 4.
CPU_INLINE Next Op_BccShortTaken(Core core, Opcode opcode) {
  core.cyclesLeft += g_lastInstrCycles & 3;
  return Op_BraShort(core, opcode);
}

template <Condition condition>
Next Op_BranchShort(Core core, Opcode opcode) {
  if (condition == Condition::T) return Op_BraShort(core, opcode);
  if (!Holds(condition)) return core.Finish(kShortNotTakenCycles);
  return Op_BccShortTaken(core, opcode);
}

CPU_INLINE Next CallRelative(Core core, const uint8_t* target) {
  const uint32_t returnAddress = core.Pc();
  core.hostPc = target;
  core.Push(returnAddress);
  return core.Finish(kBsrCycles);
}

Next Op_BsrShort(Core core, Opcode opcode) {
  return CallRelative(core, core.hostPc + Signed<uint8_t>(opcode));
}

Next Op_BsrWord(Core core, Opcode /*opcode*/) {
  const uint8_t* base = core.hostPc;
  const int32_t displacement = Signed(core.Fetch<uint16_t>());
  return CallRelative(core, base + displacement);
}

CPU_INLINE Next Op_DbccDecrement(Core core, Opcode opcode) {
  uint32_t& counter = g_cpu.d(RegisterField(opcode));
  const uint16_t count = counter;
  SetLowPart<uint16_t>(counter, count - 1);
  return count != 0 ? Op_BranchWordTaken(core) : SkipDisplacement(core, kCountExpiredCycles);
}

template <Condition condition>
Next Op_Dbcc(Core core, Opcode opcode) {
  if (Holds(condition)) return SkipDisplacement(core, kWordNotTakenCycles);
  return Op_DbccDecrement(core, opcode);
}

template <Condition condition, Mode mode>
Next Op_Scc(Core core, Opcode opcode) {
  const bool holds = Holds(condition);
  Operand<Size::Byte, mode>(core, RegisterField(opcode)).Write(core, holds ? 0xFF : 0x00);
  if (IsMemory(mode)) return core.Finish(ModifyTime(Size::Byte, mode));
  if (condition == Condition::T) return core.Finish(kSccCycles + kSetByteCycles);
  if (holds) core.Spend(kSetByteCycles);
  return core.Finish(kSccCycles);
}

}  // namespace

void InstallBranches() {
  using enum Condition;
  using Conditions = Choices<T, F, Hi, Ls, Cc, Cs, Ne, Eq, Vc, Vs, Pl, Mi, Ge, Lt, Gt, Le>;
  ForEach<Conditions>([](auto condition) {
    constexpr Condition kCondition = condition;
    static constexpr unsigned kConditionBits = static_cast<unsigned>(kCondition) << 8;

    // A short displacement of 0 means that a word follows; "branch never" is BSR.
    constexpr bool kIsBsr = kCondition == Condition::F;
    InstallRange(0x6000 | kConditionBits, 1, kIsBsr ? Op_BsrWord : Op_BranchWord<kCondition>);
    InstallRange(0x6001 | kConditionBits, 0xFF, kIsBsr ? Op_BsrShort : Op_BranchShort<kCondition>);

    InstallRange(0x50C8 | kConditionBits, 8, Op_Dbcc<kCondition>);
    ForEach<AlterableDataModes>(
        [](auto mode) { Install(0x50C0 | kConditionBits, mode, Op_Scc<kCondition, mode>); });
  });
}

}  // namespace cpu
