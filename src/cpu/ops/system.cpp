// The instructions of an operating system: traps, the status register and the privileged ones.

#include <algorithm>
#include <utility>

#include "cpu/exceptions.h"
#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

// The 68000's counts. Those of an instruction with an operand are on top of the operand's time.
constexpr int kMoveFromSrCycles = 6;  // to Dn; to memory, those of a read and a write
constexpr int kMoveToSrCycles = 12;   // and to CCR
constexpr int kUspCycles = 4;
constexpr int kTrapCycles = 34;
constexpr int kTrapvCycles = 4;
constexpr int kTrapvTakenCycles = 38;
constexpr int kChkCycles = 10;
constexpr int kChkTrapCycles = 40;
constexpr int kResetCycles = 132;
constexpr int kStopCycles = 4;
constexpr int kRteCycles = 20;

template <Mode mode>
Next Op_MoveFromSr(Core core, Opcode opcode) {
  Operand<Size::Word, mode>(core, RegisterField(opcode)).Write(core, Sr());
  return core.Finish(IsMemory(mode) ? ModifyTime(Size::Word, mode) : kMoveFromSrCycles);
}

template <Mode mode>
Next Op_MoveToCcr(Core core, Opcode opcode) {
  LoadCcr(ReadOperand<Size::Word, mode>(core, RegisterField(opcode)));
  return core.Finish(kMoveToSrCycles + OperandTime(Size::Word, mode));
}

template <Mode mode>
Next Op_MoveToSr(Core core, Opcode opcode) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  LoadSr(ReadOperand<Size::Word, mode>(core, RegisterField(opcode)));
  return core.FinishSrWrite(kMoveToSrCycles + OperandTime(Size::Word, mode));
}

Next Op_MoveToUsp(Core core, Opcode opcode) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  g_cpu.otherStackPointer = g_cpu.a(RegisterField(opcode));
  return core.Finish(kUspCycles);
}

Next Op_MoveFromUsp(Core core, Opcode opcode) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  g_cpu.a(RegisterField(opcode)) = g_cpu.otherStackPointer;
  return core.Finish(kUspCycles);
}

// The vector is in bits 3-0.
Next Op_Trap(Core core, Opcode opcode) {
  constexpr unsigned kVectorBits = 0x000F;
  return Cpu_Trap(core, kFirstTrapVector + (opcode & kVectorBits), kTrapCycles);
}

Next Op_Trapv(Core core, Opcode /*opcode*/) {
  return g_flags.v ? Cpu_Trap(core, kTrapvVector, kTrapvTakenCycles) : core.Finish(kTrapvCycles);
}

template <Mode mode, unsigned x>
Next Op_Chk(Core core, Opcode opcode) {
  const int32_t bound = Signed(ReadOperand<Size::Word, mode>(core, RegisterField(opcode)));
  const int32_t value = Signed<uint16_t>(g_cpu.d(x));
  SetLogicFlags(value < 0 ? -1 : 1);  // N tells a value below 0 from one above the bound

  constexpr int kOperandTime = OperandTime(Size::Word, mode);
  if (value < 0 || value > bound) return Cpu_Trap(core, kChkVector, kChkTrapCycles + kOperandTime);
  return core.Finish(kChkCycles + kOperandTime);
}

// The handler runs as a device does, and may signal a bus error as one.
CPU_INLINE void CallResetHandler(Core& core) {
  core.Save();
  g_cpu.resetHandler();
  if (std::exchange(g_busErrorPending, false)) Cpu_TakeGroup0Exception({kBusErrorVector, 0});
  core.Reload();
}

Next Op_Reset(Core core, Opcode /*opcode*/) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  if (!g_cpu.resetHandler) {
    core.hostPc -= 2;
    core.Save();
    return Next::ExitAtReset;
  }
  CallResetHandler(core);
  return core.Finish(kResetCycles);
}

// The rest of the budget passes with the CPU stopped.
Next Op_Stop(Core core, Opcode /*opcode*/) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  LoadSr(core.Fetch<uint16_t>());
  SetStopped();
  core.Spend(kStopCycles);
  core.cyclesLeft = std::min<int64_t>(core.cyclesLeft, -1);
  return core.FinishTimed(kStopCycles);
}

// Ends the call after this instruction, and hands the rest of the budget back to the scheduler.
CPU_INLINE void GiveBackBudget(Core& core) {
  g_cyclesRequested -= static_cast<int32_t>(core.cyclesLeft) + 1;
  g_cyclesDeferred = 0;
  core.cyclesLeft = -1;
}

// The return from an interrupt ends the slice, so that the scheduler can raise the next one.
Next Op_Rte(Core core, Opcode /*opcode*/) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  const uint32_t frame = g_cpu.a(7);  // SR, then the PC
  const auto sr = core.Read<uint16_t>(frame);
  g_cpu.a(7) = frame + 6;
  LoadSr(sr);
  core.Jump(core.Read<uint32_t>(frame + 2));

  core.Spend(kRteCycles);
  GiveBackBudget(core);
  return core.FinishTimed(kRteCycles);
}

}  // namespace

void InstallSystem() {
  ForEach<AlterableDataModes>([](auto mode) { Install(0x40C0, mode, Op_MoveFromSr<mode>); });
  ForEach<DataModes>([](auto mode) {
    Install(0x44C0, mode, Op_MoveToCcr<mode>);
    Install(0x46C0, mode, Op_MoveToSr<mode>);
  });
  ForEach<DataModes, Registers>(
      [](auto mode, auto x) { Install(0x4180 | RegisterBits(x), mode, Op_Chk<mode, x>); });
  InstallRange(0x4E40, 16, Op_Trap);
  InstallRange(0x4E60, 8, Op_MoveToUsp);
  InstallRange(0x4E68, 8, Op_MoveFromUsp);
  InstallRange(0x4E70, 1, Op_Reset);
  InstallRange(0x4E72, 1, Op_Stop);
  InstallRange(0x4E73, 1, Op_Rte);
  InstallRange(0x4E76, 1, Op_Trapv);
}

}  // namespace cpu
