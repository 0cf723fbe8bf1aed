// The machine's memory: RAM, ROM and cartridge in one block, word-swapped. The chips that do DMA
// reach it directly; the CPU goes through the memory map.
#pragma once

#include <cstdint>

inline constexpr uint32_t kMaxRamSize = 0x400000;
inline constexpr uint32_t kRamAddressMask = kMaxRamSize - 1;  // the chips have 22 address lines
inline constexpr uint32_t kRomAreaSize = 0x40000;
inline constexpr uint32_t kCartridgeSize = 0x20000;

// Addresses 0-7 hold a copy of the ROM's reset vectors, and are not mapped for writing.
inline constexpr uint32_t kResetVectorsSize = 8;

extern uint8_t* g_ramBase;  // always kMaxRamSize bytes, whatever g_ramSize says
extern uint8_t* g_romBase;
extern uint8_t* g_cartBase;
extern uint32_t g_ramSize;  // the RAM that is fitted

// Allocates the block, cleared; false when the host has no memory for it.
bool MemoryBlock_Allocate();
void MemoryBlock_Free();
