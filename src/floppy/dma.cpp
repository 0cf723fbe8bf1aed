#include "floppy/dma.h"

#include <algorithm>
#include <optional>

#include "hardware/memory_block.h"

uint32_t g_dmaAddress = 0;
int32_t g_dmaSectorCount = 0;
bool g_dmaWrite = false;
bool g_dmaDisabled = false;

namespace {

// A thousand times what a real hard disk could deliver in a frame, and more.
constexpr int32_t kMaxHardDiskBytesPerFrame = 16 * kMaxRamSize;

// Bits 0-2 of the status are the chip's; the others are not driven.
constexpr uint16_t kStatusUndriven = 0xFFF8;
constexpr uint16_t kStatusNoError = 0x0001;
constexpr uint16_t kStatusCountNotZero = 0x0002;

std::optional<uint32_t> g_pendingDmaAddress;
int g_sectorsInTransfer = 0;
int32_t g_hardDiskBytesLeft = kMaxHardDiskBytesPerFrame;

// Where a transfer of `length` bytes stops: what would pass the end of RAM is lost.
uint32_t WindowEnd(uint32_t length) { return std::min(g_dmaAddress + length, g_ramSize); }

}  // namespace

void Dma_SetAddress(uint32_t address) {
  g_dmaAddress = address;
  g_pendingDmaAddress.reset();
}

void Dma_StoreSector(std::span<const uint8_t, kSectorSize> sector) {
  const uint32_t start = std::max(g_dmaAddress, kResetVectorsSize);
  const uint32_t end = WindowEnd(kSectorSize);
  if (g_dmaDisabled || g_dmaWrite || start >= end) return;
  std::ranges::copy(sector.subspan(start - g_dmaAddress, end - start), g_ramBase + start);
  g_pendingDmaAddress = end;
  ++g_sectorsInTransfer;
}

// The count goes no lower than 0.
void Dma_PublishTransfer() {
  Dma_SetAddress(g_pendingDmaAddress.value_or(g_dmaAddress));
  g_dmaSectorCount = std::max(g_dmaSectorCount - g_sectorsInTransfer, 0);
  g_sectorsInTransfer = 0;
}

// The chip takes each byte as the controller asks for it, so its data request is never seen.
uint16_t Dma_Status() {
  return kStatusUndriven | kStatusNoError | (g_dmaSectorCount != 0 ? kStatusCountNotZero : 0);
}

void Dma_StoreHardDiskSectors() {
  const uint32_t end = WindowEnd(g_dmaSectorCount * kSectorSize);
  if (g_dmaAddress >= end || g_hardDiskBytesLeft <= 0) return;
  std::fill(g_ramBase + g_dmaAddress, g_ramBase + end, 0);
  g_hardDiskBytesLeft -= end - g_dmaAddress;
}

void Dma_BeginFrame() { g_hardDiskBytesLeft = kMaxHardDiskBytesPerFrame; }
