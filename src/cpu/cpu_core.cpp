/*
 * Holds the CPU's context and serves the calls that come from outside the opcode handlers. During
 * a slice the live PC and cycle count are in g_savedHostPc and g_savedCycles, so several functions
 * first ask whether the CPU is executing. Accesses for the bus master and the debugger walk the
 * supervisor's lists directly, without using or opening windows.
 */
#include "cpu/cpu_core.h"

#include "common/byte_order.h"
#include "cpu/core.h"

using namespace cpu;

CpuContext g_cpu;
int32_t g_savedCycles = -1;
bool& g_ioAccessMark = g_instruction.ioAccessMark;
bool g_prefetchPending = false;

int Cpu_Reset() {
  if (g_cpuState.executing || !g_cpu.supervisor.fetch) return 1;
  g_cpu.registers = {};
  g_cpu.otherStackPointer = 0;
  g_cpu.sr = kSrSupervisor | kSrInterruptMask;
  // SR now has the supervisor bit, and `current` must match it. The windows still describe the old
  // lists, hence the call below.
  g_cpu.current = g_cpu.supervisor;
  g_prefetchPending = false;
  Cpu_ForgetRegions();

  // Halted, until the vectors prove good.
  g_cpu.pc = 1;
  // This also drops all pending requests. Either early return below leaves the stopped bit set and
  // the PC odd.
  g_cpu.interrupts[0] = kStoppedBit;
  const FetchRegion* region = FindRegion(g_cpu.current.fetch, 0);
  if (!region) return 1;

  // The record holds address 0, so its host base is where the vectors start.
  const uint8_t* vectors = region->hostBase();
  g_cpu.a(7) = LoadSwapped<uint32_t>(vectors, 0);
  g_cpu.pc = LoadSwapped<uint32_t>(vectors, 4);
  if (g_cpu.pc & 1) return -1;
  ClearStopped();
  return 0;
}

InterruptRequest Cpu_RaiseInterrupt(int level, int vector) {
  if (level < 1 || level > kNonMaskableLevel || vector < kSpuriousVector || vector > UINT8_MAX) {
    return InterruptRequest::BadArgument;
  }
  // The earlier request stays as it is, with its own vector.
  if (g_cpu.interrupts[0] & 1 << level) return InterruptRequest::AlreadyPending;

  if (vector == kSpuriousVector) vector = kSpuriousInterruptVector;
  // An autovector request at level 4 gets vector 24 + 4 = 28.
  if (vector == kAutovector) vector = kSpuriousInterruptVector + level;
  g_cpu.interrupts[0] |= 1 << level;
  g_cpu.interrupts[level] = vector;

  // A STOP ends only for a request that will be taken; a halt, only at a reset.
  const bool willBeTaken = level == kNonMaskableLevel || level > g_cpu.InterruptMask();
  if (willBeTaken && !IsHalted()) ClearStopped();
  ParkCycles();
  return InterruptRequest::Accepted;
}

void Cpu_AddWaitStates(int32_t cycles) {
  // Core reloads the saved count after a device access, which is how the charge reaches the
  // running handler.
  if (g_cpuState.executing) g_savedCycles -= cycles;
}

// Between slices this stores false, so no stale error can hit a later access. Within one, the bus
// code tests it once the handler has returned.
void Cpu_SignalBusError() { g_busErrorPending = g_cpuState.executing; }

void Cpu_ReleaseTimeslice() { DropBudget(); }

int32_t Cpu_ReadFrameCycle() { return CycleTime(); }

uint32_t Cpu_ReadPc() { return g_cpuState.executing ? Core::Saved().Pc() : g_cpu.pc; }

int32_t Cpu_RestartFrameCycle() {
  // Read first, because the next two lines overwrite what it is worked out from.
  const int32_t time = CycleTime();
  g_cpu.frameCycle = 0;
  // The saved count is one less than the cycles left: 99 means 100. Requesting just what is left
  // makes the slice count as unused so far.
  g_cyclesRequested = g_savedCycles + 1;
  return time;
}

int32_t Cpu_FrameCycleControl(bool restart) {
  return restart ? Cpu_RestartFrameCycle() : Cpu_ReadFrameCycle();
}

size_t Cpu_GetContextSize() { return sizeof(CpuContext); }

void Cpu_GetContext(CpuContext& destination) { destination = g_cpu; }

void Cpu_SetContext(const CpuContext& source) {
  g_cpu = source;
  // The windows and fetch bounds belong to the lists of the replaced context.
  Cpu_ForgetRegions();
}

void Cpu_SetBusHeld(bool held) { g_busHeld = held; }

bool Cpu_IsBusHeld() { return g_busHeld; }

bool Cpu_IsStopped() { return IsStopped() && !IsHalted(); }

namespace {

uint16_t ReadWordFrom(const ReadRegion& region, uint32_t address, int32_t cycle) {
  // The caller has already masked the address to 24 bits, as the subtraction below needs.
  if (region.handler()) return region.handler()(address, region, cycle);
  return LoadSwapped<uint16_t>(region.hostBase(), address - region.low());
}

}  // namespace

uint16_t Cpu_MasterReadWord(uint32_t address, int32_t cycle) {
  address &= kAddressMask;
  const ReadRegion* region = FindRegion(g_cpu.supervisor.readWord, address);
  return region ? ReadWordFrom(*region, address, cycle) : 0xFFFF;
}

// As the CPU's own writes do, it goes to every record that holds the address.
void Cpu_MasterWriteWord(uint32_t address, uint16_t data, int32_t cycle) {
  address &= kAddressMask;
  for (const WriteRegion* region = FindRegion(g_cpu.supervisor.writeWord, address); region;
       region = FindRegion(region + 1, address)) {
    if (region->handler()) {
      region->handler()(address, data, *region, cycle);
    } else {
      StoreSwapped(region->hostBase(), address - region->low(), data);
    }
  }
}

uint32_t Cpu_DebugReadWord(uint32_t address) {
  address &= kAddressMask;
  const ReadRegion* region = FindRegion(g_cpu.supervisor.readWord, address);
  // The 32-bit result keeps a stored word of 0xFFFF distinct from kCpuUnmapped.
  return region ? ReadWordFrom(*region, address, CycleTime()) : kCpuUnmapped;
}

uint32_t Cpu_DebugWriteByte(uint32_t address, uint8_t data) {
  address &= kAddressMask;
  const WriteRegion* region = FindRegion(g_cpu.supervisor.writeByte, address);
  if (!region) return kCpuUnmapped;
  if (region->handler()) {
    region->handler()(address, data, *region, CycleTime());
  } else {
    StoreSwapped(region->hostBase(), address - region->low(), data);
  }
  return 0;
}
