// The I/O area, 0xFF8000-0xFFFFFF. Each chip has a page of 256 bytes; an access is passed to the
// page, which may add wait states, and from there to the register.
#pragma once

#include <cstdint>

#include "cpu/regions.h"

inline constexpr uint32_t kIoAreaStart = 0xFF8000;

uint16_t Io_ReadByte(uint32_t address, const ReadRegion& region, int32_t cycle);
uint16_t Io_ReadWord(uint32_t address, const ReadRegion& region, int32_t cycle);
void Io_WriteByte(uint32_t address, uint16_t data, const WriteRegion& region, int32_t cycle);
void Io_WriteWord(uint32_t address, uint16_t data, const WriteRegion& region, int32_t cycle);

// Where nothing answers, the access ends in a bus error: that is how a system finds out what
// hardware it has. The debugger just sees ones.
uint16_t Io_ReadAbsent(uint32_t address, const ReadRegion& region, int32_t cycle);

// What the RESET line does to the peripherals.
void Io_Reset();
