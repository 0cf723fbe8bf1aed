#include "hardware/shifter.h"

#include <algorithm>
#include <array>

#include "common/byte_order.h"
#include "hardware/memory_block.h"
#include "hardware/raster_queue.h"
#include "hardware/timing.h"

uint32_t g_videoCounter = 0;
bool g_displayActive = false;
bool g_topBorderOpen = false;
bool g_bottomBorderOpen = false;

namespace {

enum ShifterOffset : uint8_t {
  kBaseHigh = 0x01,
  kBaseMid = 0x03,
  kCounterHigh = 0x05,
  kCounterMid = 0x07,
  kCounterLow = 0x09,
  kSyncMode = 0x0A,
  kBaseLow = 0x0D,
  kLineOffset = 0x0F,
  kPalette = 0x40,
  kResolution = 0x60,
  kScroll = 0x64,
  kFalconVideo = 0x80,
  kPageEnd = 0xFF,
};

constexpr uint8_t kModeMask = 3;  // of the sync and resolution registers
constexpr uint8_t kSync50Hz = 2;  // bit 0, the external sync, plays no part in the borders
constexpr uint8_t kHighResolution = 2;

// The STF's Shifter has three bits a gun; the STE added a fourth, below them.
constexpr uint16_t kStfColourBits = 0x0777;

struct TimeWindow {
  int32_t first;
  int32_t last;

  constexpr bool Holds(int32_t cycle) const { return first <= cycle && cycle <= last; }

  // For a window that recurs on each line. The bus moves in steps of four cycles.
  constexpr bool HoldsPositionOf(int32_t cycle) const {
    const int32_t position = cycle & (kCyclesPerLine - 1);
    return position % 4 == 0 && Holds(position);
  }
};

// The display starts and stops when the beam's position equals a limit that depends on the mode.
// Being in another mode at just that moment makes it start early, stop early or miss its stop.
constexpr TimeWindow kOpensTopBorder = {BeamTime(33, 288), BeamTime(34, 16)};
constexpr TimeWindow kOpensBottomBorder = {BeamTime(261, 292), BeamTime(263, 96)};
constexpr TimeWindow kOpensLeftBorder = {8, 16};
constexpr TimeWindow kEndsLineAsHighResolution = {168, 176};
constexpr TimeWindow kEndsLineAs60Hz = {372, 384};
constexpr TimeWindow kOpensRightBorder = {388, 388};

uint32_t g_videoBase = 0;
std::array<uint8_t, kScroll + 2> g_shifterRegs{};

// The address that the Shifter is fetching: a byte every two cycles, while a line is displayed.
uint32_t Video_ReadCounter(int32_t cycle) {
  constexpr int32_t kFirstLineStart = BeamTime(63, -20);
  constexpr int32_t kLastFetch = BeamTime(200, -20);  // counted from kFirstLineStart
  constexpr int32_t kOpenTopBorderTime = BeamTime(29, 0);
  constexpr int32_t kFetchStart = 96;
  constexpr int32_t kBytesPerLine = 160;

  const int32_t headStart = g_topBorderOpen ? kOpenTopBorderTime : 0;
  int32_t time = std::max(cycle + headStart - kFirstLineStart, 0);
  if (!g_bottomBorderOpen) time = std::min(time, kLastFetch + headStart);

  const int32_t inLine = std::clamp((time % kCyclesPerLine - kFetchStart) / 2, 0, kBytesPerLine);
  return g_videoCounter + time / kCyclesPerLine * kBytesPerLine + inLine;
}

// Which byte of its address a base or counter register holds.
constexpr int AddressShift(uint8_t offset) {
  if (offset == kBaseHigh || offset == kCounterHigh) return 16;
  return offset == kBaseMid || offset == kCounterMid ? 8 : 0;
}

void SetAddressByte(uint32_t& address, uint8_t offset, uint8_t value) {
  const int shift = AddressShift(offset);
  address = (address & ~(0xFFu << shift)) | value << shift;
}

uint16_t Video_ReadRegister(uint8_t offset, int32_t /*cycle*/) { return g_shifterRegs[offset]; }

uint16_t Video_ReadRegisterWord(uint8_t offset, int32_t /*cycle*/) {
  return ReadBe16(g_shifterRegs, offset);
}

void Video_WriteRegister(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  g_shifterRegs[offset] = data;
}

void Video_WriteBase(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  g_shifterRegs[offset] = data;
  SetAddressByte(g_videoBase, offset, data);
}

// The STE's Shifter starts a new base at a 256-byte boundary unless the low byte follows.
void Video_WriteBaseSte(uint8_t offset, uint16_t data, int32_t cycle) {
  Video_WriteBase(offset, data, cycle);
  if (offset != kBaseLow) Video_WriteBase(kBaseLow, 0, cycle);
}

uint16_t Video_ReadCounterByte(uint8_t offset, int32_t cycle) {
  constexpr uint32_t kMidByteLead = 10;
  const uint32_t counter = Video_ReadCounter(cycle) + (offset == kCounterMid ? kMidByteLead : 0);
  return counter >> AddressShift(offset) & 0xFF;
}

void Video_WriteCounter(uint8_t offset, uint16_t data, int32_t cycle) {
  SetAddressByte(g_videoCounter, offset, data);
  g_rasterEvents.Append(cycle, RasterCode(RasterEvent::VideoPointer),
                        g_videoCounter & kRamAddressMask);
}

void Queue(int32_t cycle, RasterEvent kind, uint16_t data = 0) {
  g_rasterEvents.Append(cycle, RasterCode(kind, data), 0);
}

void Video_WriteSync(uint8_t /*offset*/, uint16_t data, int32_t cycle) {
  const uint8_t mode = data & kModeMask;
  g_shifterRegs[kSyncMode] = mode;
  if (mode & kSync50Hz) return;

  if (kOpensBottomBorder.Holds(cycle)) g_displayActive = g_bottomBorderOpen = true;
  if (kOpensTopBorder.Holds(cycle)) g_displayActive = g_topBorderOpen = true;
  if (!g_displayActive) return;

  if (kEndsLineAs60Hz.HoldsPositionOf(cycle)) Queue(cycle, RasterEvent::LineMinus2);
  if (kOpensRightBorder.HoldsPositionOf(cycle)) Queue(cycle, RasterEvent::RightBorderOpen);
}

void Video_WriteResolution(uint8_t /*offset*/, uint16_t data, int32_t cycle) {
  const uint8_t resolution = data & kModeMask;
  const bool mayBeTrick = g_displayActive && resolution == kHighResolution;
  if (mayBeTrick && kOpensLeftBorder.HoldsPositionOf(cycle)) {
    Queue(cycle, RasterEvent::LeftBorderOpen);
  } else if (mayBeTrick && kEndsLineAsHighResolution.HoldsPositionOf(cycle)) {
    Queue(cycle, RasterEvent::LineMinus106);
  } else {
    g_shifterRegs[kResolution] = resolution;
    Queue(cycle, RasterEvent::Resolution, resolution);
  }
}

void Video_WritePalette(uint8_t offset, uint16_t data, int32_t cycle) {
  g_shifterRegs[offset] = HighByte(data);
  g_shifterRegs[offset + 1] = LowByte(data);
  g_rasterEvents.Append(cycle, RasterCode(RasterEvent::Palette, data), (offset - kPalette) / 2);
}

void Video_WritePaletteByte(uint8_t offset, uint16_t data, int32_t cycle) {
  g_shifterRegs[offset] = data;
  const uint8_t even = offset & ~1;
  Video_WritePalette(even, ReadBe16(g_shifterRegs, even), cycle);
}

// Bits that the STF's palette lacks read back as 0 and show as 0.
void Video_WritePaletteStf(uint8_t offset, uint16_t data, int32_t cycle) {
  Video_WritePalette(offset, data & kStfColourBits, cycle);
}

// The 68000 puts a written byte on both halves of the data bus, and the STF's Shifter takes the
// whole word whichever half was meant.
void Video_WritePaletteByteStf(uint8_t offset, uint16_t data, int32_t cycle) {
  Video_WritePaletteStf(offset & ~1, MakeWord(data, data), cycle);
}

// Some instructions report all their writes at one time; the bus takes four cycles for each.
template <typename T>
void LogScreenWrite(RasterEvent kind, uint32_t address, T data, int32_t cycle) {
  const int32_t previous = g_rasterEvents.LastTime();
  address &= kRamAddressMask;
  g_rasterEvents.Append(cycle > previous ? cycle : previous + 4, RasterCode(kind, data), address);
  StoreSwapped(g_ramBase, address, data);
}

// The registers that both Shifters have. The STF's lacks the STE's base low byte, line offset and
// scroll, and its counter cannot be written.
template <bool kSte>
constexpr IoRegisterTable ShifterRegisters() {
  IoRegisterTable table;
  constexpr RegisterWriter kWriteBase = kSte ? Video_WriteBaseSte : Video_WriteBase;
  constexpr RegisterWriter kWriteCounter = kSte ? Video_WriteCounter : Io_IgnoreWrite;
  for (const int offset : {kBaseHigh, kBaseMid}) {
    table.MapOddByte<Video_ReadRegister, kWriteBase>(offset);
  }
  for (const int offset : {kCounterHigh, kCounterMid, kCounterLow}) {
    table.MapOddByte<Video_ReadCounterByte, kWriteCounter>(offset);
  }
  table.MapEvenByte<Video_ReadRegister, Video_WriteSync>(kSyncMode);
  table.MapEvenByte<Video_ReadRegister, Video_WriteResolution>(kResolution);
  // The upper half of the page is where the Falcon's video chip sits; no ST answers there.
  table.MapAbsent(kFalconVideo, kPageEnd);

  for (int offset = kPalette; offset < kResolution; ++offset) {
    table.MapByte(offset, Video_ReadRegister,
                  kSte ? Video_WritePaletteByte : Video_WritePaletteByteStf);
    table.MapWord(offset, Video_ReadRegisterWord,
                  kSte ? Video_WritePalette : Video_WritePaletteStf);
  }
  if (!kSte) return table;

  table.MapOddByte<Video_ReadRegister, Video_WriteBase>(kBaseLow);
  table.MapOddByte<Video_ReadRegister, Video_WriteRegister>(kLineOffset);
  for (int offset = kScroll; offset < kScroll + 2; ++offset) {
    table.MapByte(offset, Video_ReadRegister, Io_IgnoreWrite);
    table.MapWord(offset, Video_ReadRegisterWord, Io_IgnoreWrite);
  }
  return table;
}

}  // namespace

constexpr IoRegisterTable kShifterRegistersStf = ShifterRegisters<false>();
constexpr IoRegisterTable kShifterRegistersSte = ShifterRegisters<true>();

void Video_Reset() {
  g_videoBase = g_videoCounter = 0;
  g_shifterRegs[kSyncMode] = g_shifterRegs[kResolution] = 0;
}

void Video_BeginFrame() {
  g_videoCounter = g_videoBase;
  g_displayActive = g_topBorderOpen = g_bottomBorderOpen = false;
  g_rasterEvents.Clear();
}

void Video_LogScreenByte(uint32_t address, uint16_t data, const WriteRegion& /*region*/,
                         int32_t cycle) {
  LogScreenWrite<uint8_t>(RasterEvent::ScreenByte, address, data, cycle);
}

void Video_LogScreenWord(uint32_t address, uint16_t data, const WriteRegion& /*region*/,
                         int32_t cycle) {
  LogScreenWrite<uint16_t>(RasterEvent::ScreenWord, address, data, cycle);
}
