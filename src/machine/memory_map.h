// What the 68000 finds at each address. The map is the same in user and in supervisor mode.
#pragma once

#include <cstdint>

// Gives the CPU the map, over the memory block that has just been allocated.
void MemoryMap_Install();

// Reads past the RAM that is fitted give ones; writes reach all 4 MB.
void MemoryMap_SetRamSize(uint32_t size);

void MemoryMap_MoveRom(uint32_t base, uint32_t size);

// Puts the screen-write loggers over the memory of the video snapshot, as far as the RAM goes:
// beyond it no write lands, even with the screen in the last 64 KB.
void MemoryMap_MoveScreen(uint32_t address);
