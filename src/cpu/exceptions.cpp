#include "cpu/exceptions.h"

#include <bit>

#include "cpu/status_register.h"

namespace cpu {
namespace {

constexpr int kRefusalCycles = 34;
constexpr int kTraceCycles = 36;
constexpr int kInterruptCycles = 56;
constexpr int kFaultCycles = 56;

constexpr uint32_t VectorAddress(int vector) { return 4 * vector; }

// What every exception begins with. Returns the SR to stack.
CPU_INLINE uint16_t EnterSupervisorMode() {
  const uint16_t oldSr = Sr();
  LoadSystemByte((oldSr | kSrSupervisor) & ~kSrTrace);
  g_tracePending = false;
  g_prefetchPending = false;
  return oldSr;
}

// Stacks the short frame and returns the address of the handler.
CPU_INLINE uint32_t Cpu_TakeException(Core& core, int vector) {
  ClearStopped();
  const auto handler = core.Read<uint32_t>(VectorAddress(vector));
  const uint16_t oldSr = EnterSupervisorMode();
  const uint32_t frame = g_cpu.a(7) - 6;
  core.Write(frame + 2, core.Pc());
  core.Write(frame, oldSr);
  g_cpu.a(7) = frame;
  return handler;
}

// A fault while a fault is being stacked leaves the 68000 no way on: it halts until it is reset.
void HaltOnFault(auto access) {
  try {
    access();
  } catch (const AccessFault&) {
    SetStopped();
    g_cpuState.doubleFault = true;
    g_savedCycles -= kFaultCycles;
    DropBudget();
  }
}

}  // namespace

Next Cpu_Trap(Core core, int vector, int cycles) {
  core.Jump(Cpu_TakeException(core, vector));
  return core.Finish(cycles);
}

Next Cpu_RefuseOpcode(Core core, Vector vector) {
  core.hostPc -= 2;
  return Cpu_Trap(core, vector, kRefusalCycles);
}

void Cpu_TakeInterrupt() {
  const int level = std::bit_width(g_cpu.interrupts[0] / 2u);  // the highest one requested
  g_cpu.interrupts[0] &= ~(1 << level);

  Core core = Core::Saved();
  const uint32_t handler = Cpu_TakeException(core, g_cpu.interrupts[level]);
  g_cpu.SetInterruptMask(level);
  core.Jump(handler);
  core.Spend(kInterruptCycles);
  core.Save();
}

void Cpu_TakeTrace() {
  Core core = Core::Saved();
  core.Jump(Cpu_TakeException(core, kTraceVector));
  core.Spend(kTraceCycles);
  core.Save();
}

void Cpu_TakeGroup0Exception(const AccessFault& fault) {
  const uint32_t pc = Core::Saved().Pc();
  ClearStopped();
  uint32_t handler = pc;
  HaltOnFault([&] { handler = Cpu_Read<uint32_t>(VectorAddress(fault.vector)); });
  const uint16_t oldSr = EnterSupervisorMode();

  const auto push = [](auto value) {
    g_cpu.a(7) -= sizeof value;
    HaltOnFault([&] { Cpu_Write(g_cpu.a(7), value); });
  };
  push(pc);
  push(oldSr);
  push(uint16_t{0});  // the instruction register
  push(fault.address);
  push(uint16_t{0});  // the status word

  Core core = Core::Saved();
  core.Jump(handler);
  core.Spend(kFaultCycles);
  core.Save();
}

}  // namespace cpu
