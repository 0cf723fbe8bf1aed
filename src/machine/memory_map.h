// What the 68000 finds at each address. The map is the same in user and in supervisor mode.
#pragma once

#include <cstdint>

#include "cpu/regions.h"

// Gives the CPU the map, over the memory block that has just been allocated.
void MemoryMap_Install();

// Reads past the RAM that is fitted give ones; writes reach all 4 MB.
void MemoryMap_SetRamSize(uint32_t size);

void MemoryMap_MoveRom(uint32_t base, uint32_t size);

// What answers for the RAM while the memory controller moves its addresses about.
struct RamHandlers {
  ReadHandler readByte;
  ReadHandler readWord;
  WriteHandler writeByte;
  WriteHandler writeWord;
};

// Sends the CPU's RAM accesses through `handlers`, or with none straight to the memory block.
// The screen-write loggers rest meanwhile, for they write to the block as it lies.
void MemoryMap_RouteRam(const RamHandlers* handlers);

// Puts the screen-write loggers over the memory of the video snapshot, as far as the RAM goes:
// beyond it no write lands, even with the screen in the last 64 KB.
void MemoryMap_MoveScreen(uint32_t address);
