// The CPU's side of the floppy. The controller has no address of its own: the DMA chip's mode
// register says what its data port reaches.

#include "common/byte_order.h"
#include "floppy/dma.h"
#include "floppy/fdc.h"

namespace {

constexpr uint8_t kDataPort = 0x04;
constexpr uint8_t kModePort = 0x06;
constexpr uint8_t kAddressHigh = 0x09;
constexpr uint8_t kAddressMiddle = 0x0B;
constexpr uint8_t kAddressLow = 0x0D;

constexpr uint16_t kModeControllerRegister = 0x0006;  // the controller's A1 and A0
constexpr uint16_t kModeHardDiskSelect = 0x0008;
constexpr uint16_t kModeSectorCount = 0x0010;
constexpr uint16_t kModeDisabled = 0x0040;
constexpr uint16_t kModeFloppyRequests = 0x0080;  // else the hard disk's
constexpr uint16_t kModeWrite = 0x0100;

// The first four stand in the order of the controller's A1 and A0, because Dma_WriteMode casts
// those bits straight to this type: mode 0x0084 gives (0x0084 & 0x0006) >> 1 = 2, which is Sector.
enum class FdcRegister { StatusOrCommand, Track, Sector, Data, DmaSectorCount };

FdcRegister g_fdcRegSelect = FdcRegister::StatusOrCommand;
bool g_hdcSelected = false;

// Bits above the low byte survive: 0x0150 written with 0x05 becomes 0x0105.
void SetLowByte(int32_t& target, uint16_t data) { target = (target & ~0xFF) | LowByte(data); }

// With the hard disk selected, the floppy controller does not see the read of its status.
uint16_t Fdc_ReadRegister(uint8_t /*offset*/, int32_t cycle) {
  switch (g_fdcRegSelect) {
    case FdcRegister::StatusOrCommand:
      return g_hdcSelected ? Fdc_Status(cycle) : Fdc_ReadStatus(cycle);
    case FdcRegister::Track: return g_fdcTrack;
    case FdcRegister::Sector: return g_fdcSector;
    case FdcRegister::Data: return g_fdcData;
    case FdcRegister::DmaSectorCount: break;
  }
  return g_dmaSectorCount;
}

void Fdc_WriteRegister(uint8_t /*offset*/, uint16_t data, int32_t cycle) {
  // This comes before the register choice, so no floppy register, nor the sector count, changes
  // while the hard disk is selected.
  if (g_hdcSelected) {
    Dma_StoreHardDiskSectors();
    return;
  }
  switch (g_fdcRegSelect) {
    case FdcRegister::StatusOrCommand: Fdc_WriteCommand(LowByte(data), cycle); break;
    case FdcRegister::Track: SetLowByte(g_fdcTrack, data); break;
    case FdcRegister::Sector: SetLowByte(g_fdcSector, data); break;
    // Unlike track and sector, this takes the whole word, so a seek can be given a target as high
    // as 65535.
    case FdcRegister::Data: g_fdcData = data; break;
    case FdcRegister::DmaSectorCount: g_dmaSectorCount = data; break;
  }
}

uint16_t Dma_ReadStatus(uint8_t /*offset*/, int32_t /*cycle*/) { return Dma_Status(); }

void Dma_WriteMode(uint8_t /*offset*/, uint16_t mode, int32_t /*cycle*/) {
  g_dmaDisabled = (mode & kModeDisabled) != 0;
  g_dmaWrite = (mode & kModeWrite) != 0;
  // The floppy needs its request bit set and the hard disk bit clear: 0x0080 selects it, while
  // 0x0088 and 0x0000 both select the hard disk.
  g_hdcSelected = (mode & (kModeFloppyRequests | kModeHardDiskSelect)) != kModeFloppyRequests;
  g_fdcRegSelect = mode & kModeSectorCount
                       ? FdcRegister::DmaSectorCount
                       : static_cast<FdcRegister>((mode & kModeControllerRegister) >> 1);
}

// Offsets 0x09, 0x0B and 0x0D give shifts of 16, 8 and 0.
int AddressShift(uint8_t offset) { return (kAddressLow - offset) / 2 * 8; }

uint16_t Dma_ReadAddress(uint8_t offset, int32_t /*cycle*/) {
  return g_dmaAddress >> AddressShift(offset) & 0xFF;
}

void Dma_WriteAddress(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  const int shift = AddressShift(offset);
  // Replaces one byte and keeps the others: with the address at 0x012345, writing 0x67 to the
  // middle byte passes on 0x016745.
  Dma_SetAddress((g_dmaAddress & ~(0xFFu << shift)) | LowByte(data) << shift);
}

}  // namespace

// The extern declaration in fdc.h gives this constant external linkage; without it, constexpr
// would keep the table local to this file.
constexpr IoRegisterTable kFloppyRegisters = [] {
  IoRegisterTable table;
  table.MapWord(kDataPort, Fdc_ReadRegister, Fdc_WriteRegister);
  table.MapWord(kModePort, Dma_ReadStatus, Dma_WriteMode);
  for (const uint8_t offset : {kAddressHigh, kAddressMiddle, kAddressLow}) {
    table.MapOddByte<Dma_ReadAddress, Dma_WriteAddress>(offset);
  }
  return table;
}();
