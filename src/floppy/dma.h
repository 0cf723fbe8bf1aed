// The DMA chip, which carries the floppy controller's data into RAM.
#pragma once

#include <cstdint>
#include <span>

#include "floppy/disk_image.h"

extern uint32_t g_dmaAddress;
extern int32_t g_dmaSectorCount;
extern bool g_dmaWrite;  // the direction is from memory to disk
extern bool g_dmaDisabled;

// The CPU's way to move the address, which makes the chip forget where a transfer would end.
void Dma_SetAddress(uint32_t address);

// Copies a word-swapped sector to g_dmaAddress, as far as the mode and the size of RAM allow.
// The address and the sector count move on only at the next Dma_PublishTransfer, as the sector
// ends.
void Dma_StoreSector(std::span<const uint8_t, kSectorSize> sector);
void Dma_PublishTransfer();

// The status register: no error, the count not yet run down, the controller's data request.
uint16_t Dma_Status();

// With no hard disk on the bus, a transfer from it brings g_dmaSectorCount sectors of zeros.
void Dma_StoreHardDiskSectors();

// Renews the allowance of bytes that keeps a flood of those transfers from freezing the host.
void Dma_BeginFrame();
