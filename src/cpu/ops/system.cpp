// The instructions of an operating system: traps, the status register and the privileged ones.

#include <algorithm>
#include <utility>

#include "cpu/exceptions.h"
#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

template <Mode mode>
Next Op_MoveFromSr(Core core, Opcode opcode) {
  Operand<Size::Word, mode>(core, RegisterField(opcode)).Write(core, Sr());
  return core.Finish(IsMemory(mode) ? ModifyTime(Size::Word, mode) : 6);
}

template <Mode mode>
Next Op_MoveToCcr(Core core, Opcode opcode) {
  LoadCcr(ReadOperand<Size::Word, mode>(core, RegisterField(opcode)));
  return core.Finish(12 + OperandTime(Size::Word, mode));
}

template <Mode mode>
Next Op_MoveToSr(Core core, Opcode opcode) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  LoadSr(ReadOperand<Size::Word, mode>(core, RegisterField(opcode)));
  return core.FinishSrWrite(12 + OperandTime(Size::Word, mode));
}

Next Op_MoveToUsp(Core core, Opcode opcode) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  g_cpu.otherStackPointer = g_cpu.a(RegisterField(opcode));
  return core.Finish(4);
}

Next Op_MoveFromUsp(Core core, Opcode opcode) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  g_cpu.a(RegisterField(opcode)) = g_cpu.otherStackPointer;
  return core.Finish(4);
}

Next Op_Trap(Core core, Opcode opcode) {
  return Cpu_Trap(core, kFirstTrapVector + (opcode & 15), 34);
}

Next Op_Trapv(Core core, Opcode /*opcode*/) {
  return g_flags.v ? Cpu_Trap(core, kTrapvVector, 38) : core.Finish(4);
}

template <Mode mode, unsigned x>
Next Op_Chk(Core core, Opcode opcode) {
  const int32_t bound = Signed(ReadOperand<Size::Word, mode>(core, RegisterField(opcode)));
  const int32_t value = Signed<uint16_t>(g_cpu.d(x));
  SetLogicFlags(value < 0 ? -1 : 1);

  constexpr int kOperandTime = OperandTime(Size::Word, mode);
  if (value < 0 || value > bound) return Cpu_Trap(core, kChkVector, 40 + kOperandTime);
  return core.Finish(10 + kOperandTime);
}

Next Op_Reset(Core core, Opcode /*opcode*/) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  if (!g_cpu.resetHandler) {
    core.hostPc -= 2;
    core.Save();
    return Next::ExitAtReset;
  }
  core.Save();
  g_cpu.resetHandler();
  if (std::exchange(g_busErrorPending, false)) Cpu_TakeGroup0Exception({kBusErrorVector, 0});
  core.Reload();
  return core.Finish(132);
}

// The rest of the budget passes with the CPU stopped.
Next Op_Stop(Core core, Opcode /*opcode*/) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  LoadSr(core.Fetch<uint16_t>());
  SetStopped();
  core.cyclesLeft = std::min<int64_t>(core.cyclesLeft - 4, -1);
  return core.FinishTimed(4);
}

// The rest of the budget is handed back, so that the scheduler can raise the next interrupt.
Next Op_Rte(Core core, Opcode /*opcode*/) {
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  const uint32_t frame = g_cpu.a(7);
  const auto sr = core.Read<uint16_t>(frame);
  g_cpu.a(7) = frame + 6;
  LoadSr(sr);
  core.Jump(core.Read<uint32_t>(frame + 2));

  core.Spend(20);
  g_cyclesRequested -= static_cast<int32_t>(core.cyclesLeft) + 1;
  g_cyclesDeferred = 0;
  core.cyclesLeft = -1;
  return core.FinishTimed(20);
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
