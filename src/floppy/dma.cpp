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

std::optional<uint32_t> g_pendingDmaAddress;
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
}

void Dma_PublishAddress() { Dma_SetAddress(g_pendingDmaAddress.value_or(g_dmaAddress)); }

void Dma_StoreHardDiskSectors() {
  const uint32_t end = WindowEnd(g_dmaSectorCount * kSectorSize);
  if (g_dmaAddress >= end || g_hardDiskBytesLeft <= 0) return;
  std::fill(g_ramBase + g_dmaAddress, g_ramBase + end, 0);
  g_hardDiskBytesLeft -= end - g_dmaAddress;
}

void Dma_BeginFrame() { g_hardDiskBytesLeft = kMaxHardDiskBytesPerFrame; }
