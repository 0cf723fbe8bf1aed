/*
 * Carries out the accesses that miss the inline windows, by walking the current region lists. A
 * read is answered by the first record that holds the address, while a write visits the matching
 * records in list order. A walk leaves a window behind where it can, so that the next access
 * nearby skips the search. Windows and fetch bounds describe the current lists, so
 * Cpu_ForgetRegions has to run whenever those change. Failed accesses leave by throwing
 * AccessFault.
 */
#include "cpu/bus.h"

#include <algorithm>
#include <array>

#include "common/byte_order.h"
#include "cpu/guarded_memory.h"

namespace cpu {
namespace {

// What hostPc points at while the PC is in no program region.
constexpr std::array<uint8_t, 2> kNowhere = {LowByte(kTrappingOpcode), HighByte(kTrappingOpcode)};

// The second word of a long access follows the first by one bus cycle.
constexpr int32_t kBusCycle = 4;

// A stretch of a device's record that an access reaches without a walk of the list. A watched
// window has memory too, whose writes the device sees first, as the video chip does those to the
// screen; a device window has none, as a chip's registers take their accesses alone.
template <typename Record>
struct DeviceWindow : Window {
  // Points at the list's own record, so the window must be emptied before that record goes away.
  const Record* device = nullptr;
};
DeviceWindow<WriteRegion> g_watchedWindows[2];
DeviceWindow<ReadRegion> g_deviceReadWindows[2];
DeviceWindow<WriteRegion> g_deviceWriteWindows[2];

template <typename T>
constexpr DeviceWindow<WriteRegion>& g_watchedWindow = g_watchedWindows[sizeof(T) > 1];
template <typename T>
constexpr DeviceWindow<ReadRegion>& g_deviceReadWindow = g_deviceReadWindows[sizeof(T) > 1];
template <typename T>
constexpr DeviceWindow<WriteRegion>& g_deviceWriteWindow = g_deviceWriteWindows[sizeof(T) > 1];

[[noreturn, gnu::cold]] void Fault(Vector vector, uint32_t address) {
  throw AccessFault{vector, address};
}

template <typename T>
void CheckAlignment(uint32_t address) {
  if (sizeof(T) > 1 && (address & 1)) Fault(kAddressErrorVector, address);
}

void Cpu_CheckBusError(uint32_t address) {
  if (!g_busErrorPending) return;
  // Cleared before the throw, or the next device access would fault as well.
  g_busErrorPending = false;
  Fault(kBusErrorVector, address);
}

template <typename T>
const ReadRegion* ReadList() {
  return sizeof(T) == 1 ? g_cpu.current.readByte : g_cpu.current.readWord;
}

template <typename T>
const WriteRegion* WriteList() {
  return sizeof(T) == 1 ? g_cpu.current.writeByte : g_cpu.current.writeWord;
}

// The widest stretch of `region` around `address` in which none of the records before `end` begins
// or ends.
template <typename T, typename Record>
Window WindowAround(uint32_t address, const Record& region, const Record* list, const Record* end) {
  const uint32_t busAddress = address & kAddressMask;
  uint32_t low = region.low();
  uint32_t limit = region.high() + 1;
  for (const Record* other = list; other != end; ++other) {
    // An edge is the first address of a new stretch. For address 0x9004 in a region 0x0000-0xFFFF,
    // with an earlier record at 0x8000-0x8FFF, the edges 0x8000 and 0x9000 raise low to 0x9000,
    // and limit stays 0x10000.
    for (const uint32_t edge : {other->low(), other->high() + 1}) {
      if (edge <= busAddress) low = std::max(low, edge);
      if (edge > busAddress) limit = std::min(limit, edge);
    }
  }
  // Word starts are counted from low, so it has to be even.
  low += low & 1;
  const uint32_t bytes = limit - low;
  // The word window serves longs too, so its last word is left out: a long there would run past
  // the end. Eight bytes hold four words but give three starts. The max keeps a stretch of under
  // two bytes from wrapping below zero.
  const uint32_t longStarts = std::max(bytes / 2, 1u) - 1;
  uint8_t* memory = region.handler() ? nullptr : region.hostBase() + (low - region.low());
  // The difference restores the top byte of the address, because Holds compares all 32 bits. The
  // same location under another top byte misses.
  return {low + (address - busAddress), sizeof(T) == 1 ? bytes : longStarts, memory};
}

uint16_t CallDevice(const ReadRegion& region, uint32_t busAddress, int32_t cycle) {
  const uint16_t value = region.handler()(busAddress, region, cycle);
  // Set after the call, so during it the handler still sees whether an earlier access of this
  // instruction reached a device.
  g_instruction.ioAccessMark = true;
  return value;
}

void CallDevice(const WriteRegion& region, uint32_t busAddress, uint16_t value, int32_t cycle) {
  region.handler()(busAddress, value, region, cycle);
  g_instruction.ioAccessMark = true;
}

// Here and below, `address` is the one that a bus error reports: all 32 bits, of the whole access.
template <typename T>
CPU_INLINE T ReadFrom(const ReadRegion& region, uint32_t address) {
  const uint32_t busAddress = address & kAddressMask;
  if (!region.handler()) return LoadSwapped<T>(region.hostBase(), busAddress - region.low());

  // Taken once, before the first call: wait states that the handler adds for the high word do not
  // move the time given for the low word.
  const int32_t cycle = CycleTime();
  T value = CallDevice(region, busAddress, cycle);
  if constexpr (sizeof(T) == 4) {
    value = MakeLong(value, CallDevice(region, busAddress + 2, cycle + kBusCycle));
  }
  // Tested after the last call, so a long has shown both its words to the device before it faults.
  Cpu_CheckBusError(address);
  return value;
}

template <typename T>
CPU_INLINE void WriteDevice(const WriteRegion& region, uint32_t busAddress, T value,
                            uint32_t address) {
  const int32_t cycle = CycleTime();
  if constexpr (sizeof(T) == 4) {
    CallDevice(region, busAddress, value >> 16, cycle);
    CallDevice(region, busAddress + 2, value, cycle + kBusCycle);
  } else {
    CallDevice(region, busAddress, value, cycle);
  }
  Cpu_CheckBusError(address);
}

template <typename T>
CPU_INLINE void WriteTo(const WriteRegion& region, uint32_t busAddress, T value, uint32_t address) {
  if (region.handler()) return WriteDevice(region, busAddress, value, address);
  StoreSwapped(region.hostBase(), busAddress - region.low(), value);
}

template <typename T>
bool CrossesEnd(const Region& region, uint32_t busAddress) {
  // With high at 0x0FFF, a long at 0x0FFC fits, as its second word is at 0x0FFE. One at 0x0FFE
  // crosses, as 0x1000 lies beyond.
  return sizeof(T) == 4 && busAddress + 2 > region.high();
}

// The low word of a long whose two words do not share a record; false if no record takes it.
bool WriteLowWord(uint32_t address, uint16_t value) {
  // Masked after the addition, so that the word after 0xFFFFFE is at 0.
  const uint32_t busAddress = (address + 2) & kAddressMask;
  bool taken = false;
  for (const WriteRegion* region = WriteList<uint16_t>(); !region->IsEnd(); ++region) {
    if (!region->Holds(busAddress)) continue;
    WriteTo(*region, busAddress, value, address);
    taken = true;
  }
  return taken;
}

// A write that `region`, the last record to take it, takes alone, or that a device watches before
// the memory of `region` takes it, can go through a window next time.
template <typename T>
[[gnu::noinline]] void OpenWriteWindow(uint32_t address, const WriteRegion& region) {
  const uint32_t busAddress = address & kAddressMask;
  // A later record takes the write too, and a window opened now would bypass it.
  if (FindRegion(&region + 1, busAddress)) return;

  // Writes go on past the first match, so records behind this one limit the window as well.
  const WriteRegion* end = &region;
  while (!end->IsEnd()) ++end;
  const Window window = WindowAround<T>(address, region, WriteList<T>(), end);
  const WriteRegion* first = FindRegion(WriteList<T>(), busAddress);
  // With one taker, the window goes straight to its device or memory. With two, only a device
  // followed by memory can be cached; other combinations walk the list each time.
  if (first == &region) {
    if (region.handler()) {
      g_deviceWriteWindow<T> = {window, &region};
    } else {
      g_writeWindow<T> = window;
    }
  } else if (!region.handler() && first->handler() &&
             FindRegion(first + 1, busAddress) == &region) {
    g_watchedWindow<T> = {window, first};
  }
}

template <typename T>
[[gnu::noinline]] void WriteThroughList(uint32_t address, T value) {
  CheckAlignment<T>(address);
  const uint32_t busAddress = address & kAddressMask;
  const WriteRegion* region = FindRegion(WriteList<T>(), busAddress);
  if (!region) {
    // The first word has no taker, but the second may lie in a mapped region. The write faults
    // only if neither is taken.
    if (sizeof(T) == 4 && WriteLowWord(address, value)) return;
    Fault(kBusErrorVector, address);
  }

  for (; region; region = FindRegion(region + 1, busAddress)) {
    // The high word goes to this record and the low word to all that hold address + 2, which
    // finishes the access.
    if (CrossesEnd<T>(*region, busAddress)) {
      WriteTo<uint16_t>(*region, busAddress, value >> 16, address);
      WriteLowWord(address, value);
      return;
    }
    // Opened before the write, so that if a handler calls Cpu_ForgetRegions, no window is set up
    // again from the old list.
    OpenWriteWindow<T>(address, *region);
    WriteTo(*region, busAddress, value, address);
  }
}

void ForgetFetchRegion() {
  // No PC lies between these bounds, so the next Core::Jump has to search.
  g_fetchRegionLow = UINT32_MAX;
  g_fetchRegionHigh = 0;
}

intptr_t HostOffset(const uint8_t* memory, uint32_t address) {
  // Subtracted as integers, so that HostAddress need only add the PC, even where address 0 has no
  // host memory behind it.
  return reinterpret_cast<intptr_t>(memory) - address;
}

}  // namespace

template <typename T>
T Cpu_Read(uint32_t address) {
  const DeviceWindow<ReadRegion>& device = g_deviceReadWindow<T>;
  // Odd word and long addresses miss the window, so they still reach the alignment check.
  if (device.Holds<T>(address)) return ReadFrom<T>(*device.device, address);

  CheckAlignment<T>(address);
  const ReadRegion* region = FindRegion(ReadList<T>(), address & kAddressMask);
  // Unmapped reads give all ones in the width of T and raise no bus error.
  if (!region) return static_cast<T>(kCpuUnmapped);

  if (CrossesEnd<T>(*region, address & kAddressMask)) {
    const auto high = ReadFrom<uint16_t>(*region, address);
    return MakeLong(high, Cpu_Read<uint16_t>(address + 2));
  }
  // A read stops at its first match, so only the records before it can cut the window short.
  const Window window = WindowAround<T>(address, *region, ReadList<T>(), region);
  if (region->handler()) {
    g_deviceReadWindow<T> = {window, region};
  } else {
    g_readWindow<T> = window;
  }
  return ReadFrom<T>(*region, address);
}

template <typename T>
void Cpu_Write(uint32_t address, T value) {
  const uint32_t busAddress = address & kAddressMask;
  const DeviceWindow<WriteRegion>& watched = g_watchedWindow<T>;
  if (watched.Holds<T>(address)) {
    // The device goes first. If it signals a bus error, this call throws and the memory keeps its
    // old value.
    WriteDevice(*watched.device, busAddress, value, address);
    return StoreSwapped(watched.memory, address - watched.low, value);
  }
  const DeviceWindow<WriteRegion>& device = g_deviceWriteWindow<T>;
  if (device.Holds<T>(address)) return WriteDevice(*device.device, busAddress, value, address);
  WriteThroughList(address, value);
}

template uint8_t Cpu_Read(uint32_t);
template uint16_t Cpu_Read(uint32_t);
template uint32_t Cpu_Read(uint32_t);
template void Cpu_Write(uint32_t, uint8_t);
template void Cpu_Write(uint32_t, uint16_t);
template void Cpu_Write(uint32_t, uint32_t);

void Cpu_FindFetchRegion(uint32_t pc) {
  if (const FetchRegion* region = FindRegion(g_cpu.current.fetch, pc & kAddressMask)) {
    // Jump compares the full 32-bit PC, so the bounds carry its top byte. A PC of 0xFF001000 in a
    // region 0x000000-0x0FFFFF gives 0xFF000000-0xFF0FFFFF.
    const uint32_t topByte = pc & ~kAddressMask;
    g_fetchRegionLow = region->low() | topByte;
    g_fetchRegionHigh = region->high() | topByte;
    g_hostOffset = HostOffset(region->hostBase(), g_fetchRegionLow);
  } else {
    ForgetFetchRegion();
    // The offset is chosen so that this very PC maps to the trapping opcode, while Pc() still
    // gives the right address.
    g_hostOffset = HostOffset(kNowhere.data(), pc);
    g_cpuState.fetchFailed = true;
    DropBudget();
  }
  g_savedHostPc = HostAddress(pc);
}

}  // namespace cpu

void Cpu_ForgetRegions() {
  // Zero starts are enough to make Holds fail for every address. g_hostOffset is left alone, so
  // Pc() stays right for code that is already running.
  for (cpu::Window& window : cpu::g_readWindows) window.starts = 0;
  for (cpu::Window& window : cpu::g_writeWindows) window.starts = 0;
  for (cpu::Window& window : cpu::g_watchedWindows) window.starts = 0;
  for (cpu::Window& window : cpu::g_deviceReadWindows) window.starts = 0;
  for (cpu::Window& window : cpu::g_deviceWriteWindows) window.starts = 0;
  cpu::ForgetFetchRegion();
}
