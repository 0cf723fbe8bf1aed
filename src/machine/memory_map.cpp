/*
 * Builds the five lists of address ranges through which the CPU fetches, reads and writes, and
 * adjusts them in place as the RAM size, the ROM, the memory controller or the screen changes.
 * MemoryMap_Install comes first, once the memory block exists, as the records point into it. The
 * screen's write record lies over part of the RAM's and stands ahead of it. The screen address and
 * the routing flag are remembered so that the direct map can be restored after handlers have stood
 * in for the RAM.
 */
#include "machine/memory_map.h"

#include <algorithm>
#include <array>

#include "cpu/cpu_core.h"
#include "hardware/memory_block.h"
#include "hardware/screen_renderer.h"
#include "hardware/shifter.h"
#include "machine/io_bus.h"

namespace {

constexpr uint32_t kCartridgeStart = 0xFA0000;
constexpr uint32_t kCartridgeEnd = kCartridgeStart + kCartridgeSize - 1;

// Until the settings and the ROM's header say otherwise.
constexpr uint32_t kInitialRamEnd = 0x0FFFFF;
constexpr uint32_t kInitialRomStart = 0xFC0000;
constexpr uint32_t kInitialRomEnd = 0xFEFFFF;

// The places of the records that move.
constexpr size_t kRamRecord = 0;
constexpr size_t kRomRecord = 1;
// These two index the write lists, the two above the fetch and read lists; they must match the
// order in which the lists are made.
constexpr size_t kScreenRecord = 0;
constexpr size_t kRamWriteRecord = 1;

// Each list has room for the default record that ends it.
using FetchList = std::array<FetchRegion, 4>;
using ReadList = std::array<ReadRegion, 6>;
using WriteList = std::array<WriteRegion, 4>;

FetchList g_fetch;
ReadList g_readByte;
ReadList g_readWord;
WriteList g_writeByte;
WriteList g_writeWord;

uint32_t g_screenAddress = 0;
bool g_ramRouted = false;

FetchList MakeFetchList() {
  return {FetchRegion(0, kInitialRamEnd, g_ramBase),
          FetchRegion(kInitialRomStart, kInitialRomEnd, g_romBase),
          FetchRegion(kCartridgeStart, kCartridgeEnd, g_cartBase)};
}

// The last record spans the ROM and the cartridge too, so it has to come after them. Addresses
// between the end of the RAM and 4 MB are in none of these and fall to the default record.
ReadList MakeReadList(ReadHandler io) {
  return {{{0, kInitialRamEnd, g_ramBase},
           {kInitialRomStart, kInitialRomEnd, g_romBase},
           {kCartridgeStart, kCartridgeEnd, g_cartBase},
           {kIoAreaStart, kAddressMask, io},
           {kMaxRamSize, kIoAreaStart - 1, Io_ReadAbsent}}};
}

// Leaves out the reset vectors, and moves the host pointer up by as much as the range's start.
WriteRegion PlainRamWrites() {
  return {kResetVectorsSize, kMaxRamSize - 1, g_ramBase + kResetVectorsSize};
}

WriteList MakeWriteList(WriteHandler screenLogger, WriteHandler io) {
  return {{{0, kVideoSnapshotSize - 1, screenLogger},
           PlainRamWrites(),
           {kIoAreaStart, kAddressMask, io}}};
}

// The end is inclusive: a screen at 0x3FFF00 is cut off at 0x3FFFFF.
uint32_t ScreenEnd(uint32_t address) {
  return std::min(address + kVideoSnapshotSize, kMaxRamSize) - 1;
}

void MoveScreenLoggers(uint32_t low, uint32_t high) {
  g_writeByte[kScreenRecord].Move(low, high);
  g_writeWord[kScreenRecord].Move(low, high);
}

// The size must not be 0: with `low` at 0 the end would wrap to 0xFFFFFFFF.
void MoveReadable(size_t record, uint32_t low, uint32_t size) {
  const uint32_t high = low + size - 1;
  g_fetch[record].Move(low, high);
  g_readByte[record].Move(low, high);
  g_readWord[record].Move(low, high);
}

}  // namespace

void MemoryMap_Install() {
  g_ramRouted = false;
  g_screenAddress = 0;
  g_fetch = MakeFetchList();
  g_readByte = MakeReadList(Io_ReadByte);
  g_readWord = MakeReadList(Io_ReadWord);
  g_writeByte = MakeWriteList(Video_LogScreenByte, Io_WriteByte);
  g_writeWord = MakeWriteList(Video_LogScreenWord, Io_WriteWord);
  // Both modes share the same lists, so a later change to a record reaches them without setting
  // these pointers again.
  g_cpu.current = g_cpu.supervisor = g_cpu.user = {
      g_fetch.data(), g_readByte.data(), g_readWord.data(), g_writeByte.data(), g_writeWord.data()};
  Cpu_ForgetRegions();
}

void MemoryMap_SetRamSize(uint32_t size) {
  // While handlers answer for the RAM, the read records span all 4 MB and must stay so. The fetch
  // record alone takes the new size, and MemoryMap_RouteRam reads it back from there.
  if (!g_ramRouted) return MoveReadable(kRamRecord, 0, size);
  g_fetch[kRamRecord].Move(0, size - 1);  // code is fetched from the chips as they lie
}

void MemoryMap_MoveRom(uint32_t base, uint32_t size) { MoveReadable(kRomRecord, base, size); }

void MemoryMap_RouteRam(const RamHandlers* handlers) {
  if (handlers) {
    g_readByte[kRamRecord] = {0, kMaxRamSize - 1, handlers->readByte};
    g_readWord[kRamRecord] = {0, kMaxRamSize - 1, handlers->readWord};
    g_writeByte[kRamWriteRecord] = {kResetVectorsSize, kMaxRamSize - 1, handlers->writeByte};
    g_writeWord[kRamWriteRecord] = {kResetVectorsSize, kMaxRamSize - 1, handlers->writeWord};
    MoveScreenLoggers(1, 0);  // an empty range
  } else if (g_ramRouted) {
    // Code is always fetched from the chips as they lie, so the fetch record keeps the RAM's end.
    const uint32_t ramEnd = g_fetch[kRamRecord].high();
    g_readByte[kRamRecord] = {0, ramEnd, g_ramBase};
    g_readWord[kRamRecord] = {0, ramEnd, g_ramBase};
    g_writeByte[kRamWriteRecord] = g_writeWord[kRamWriteRecord] = PlainRamWrites();
    MoveScreenLoggers(g_screenAddress, ScreenEnd(g_screenAddress));
  }
  g_ramRouted = handlers != nullptr;
  Cpu_ForgetRegions();
}

void MemoryMap_MoveScreen(uint32_t address) {
  // Stored even when the loggers stay put, because the end of routing places them by it.
  g_screenAddress = address;
  // A move costs the CPU its caches.
  if (g_ramRouted || address == g_writeByte[kScreenRecord].low()) return;
  MoveScreenLoggers(address, ScreenEnd(address));
}
