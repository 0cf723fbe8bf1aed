#include "hardware/dma_sound.h"

#include <algorithm>

#include "common/byte_order.h"
#include "hardware/memory_block.h"
#include "hardware/timed_queue.h"
#include "hardware/timing.h"

SoundConfig g_soundConfig;

namespace {

// Offsets in the page. An address takes three odd bytes: high, middle, low.
constexpr int kControl = 0x01;
constexpr int kFrameStart = 0x03;
constexpr int kFrameCounter = 0x09;
constexpr int kFrameEnd = 0x0F;
constexpr int kMode = 0x21;
constexpr int kMicrowireData = 0x22;
constexpr int kMicrowireMask = 0x24;

constexpr uint8_t kControlPlay = 0x01;
constexpr uint8_t kControlLoop = 0x02;
constexpr uint8_t kModeRate = 0x03;
constexpr uint8_t kModeMono = 0x80;

constexpr std::array<uint8_t, 3> kAddressByteMasks = {0x3F, 0xFF, 0xFE};

// Commands for the LMC1992 volume and tone control, which is at the far end of the microwire.
constexpr uint16_t kCommandMask = 0x540;
constexpr uint16_t kSetLeftVolume = 0x540;
constexpr uint16_t kSetRightVolume = 0x500;
constexpr uint16_t kVolumeMask = 0x1F;
constexpr int kLoudestSetting = 20;
constexpr int kFullVolume = 128;

constexpr int kFastestSamplePeriod = SoundConfig{}.dmaCyclesPerSample.back();
constexpr size_t kQueueCapacity = kCyclesPerFrame / 8;

std::array<uint8_t, 256> g_dmaSoundRegs{};
uint32_t g_dmaFrameStart = 0;
uint32_t g_dmaFrameEnd = 0;
uint32_t g_dmaCurrentAddress = 0;

int32_t g_dmaPeriodStart = 0;  // the cycle time at which the current sample period began

// The code is the register's offset.
TimedQueue<kQueueCapacity> g_dmaSoundWrites;
size_t g_dmaWritesApplied = 0;

std::array<int32_t, kCyclesPerFrame / kFastestSamplePeriod> g_dmaSoundBuffer{};
size_t g_dmaSoundSampleCount = 0;
bool g_dmaPlayedInFrame = false;  // if not, the buffer holds only silence

bool IsPlaying() { return g_dmaSoundRegs[kControl] & kControlPlay; }

int32_t CyclesPerSample() {
  return g_soundConfig.dmaCyclesPerSample[g_dmaSoundRegs[kMode] & kModeRate];
}

void SetCurrentAddress(uint32_t address) {
  g_dmaCurrentAddress = address;
  g_dmaSoundRegs[kFrameCounter] = address >> 16 & kAddressByteMasks[0];
  g_dmaSoundRegs[kFrameCounter + 2] = address >> 8 & kAddressByteMasks[1];
  g_dmaSoundRegs[kFrameCounter + 4] = address & kAddressByteMasks[2];
}

// --- Playing. ---

int FetchByte() {
  const int8_t byte = LoadSwapped<int8_t>(g_ramBase, g_dmaCurrentAddress);
  g_dmaCurrentAddress = (g_dmaCurrentAddress + 1) & kRamAddressMask;
  return byte;
}

int32_t DmaSound_FetchSample() {
  if (g_dmaSoundRegs[kMode] & kModeMono) return FetchByte() * kFullVolume;
  const int left = FetchByte();
  const int right = FetchByte();
  return left * g_soundConfig.dmaVolume[0] + right * g_soundConfig.dmaVolume[1];
}

// The end address is compared after every sample period, playing or not.
void EndSamplePeriod() {
  const bool atEnd = g_dmaCurrentAddress == g_dmaFrameEnd;
  SetCurrentAddress(atEnd ? g_dmaFrameStart : g_dmaCurrentAddress);
  if (atEnd && !(g_dmaSoundRegs[kControl] & kControlLoop)) g_dmaSoundRegs[kControl] = 0;
}

void Play(std::span<int32_t> samples) {
  for (; !samples.empty() && IsPlaying(); samples = samples.subspan(1)) {
    samples.front() = DmaSound_FetchSample();
    g_dmaPlayedInFrame = true;
    EndSamplePeriod();
  }
  if (samples.empty()) return;

  // Stopped, the chip does the same in any number of periods as in one.
  std::ranges::fill(samples, 0);
  EndSamplePeriod();
}

// Plays the sample periods that have ended by `cycle`.
void PlayUntil(int32_t cycle) {
  const int32_t periods = (cycle - g_dmaPeriodStart) / CyclesPerSample();
  if (periods <= 0) return;
  g_dmaPeriodStart += periods * CyclesPerSample();

  const std::span<int32_t> room = std::span(g_dmaSoundBuffer).subspan(g_dmaSoundSampleCount);
  const size_t count = std::min<size_t>(periods, room.size());
  g_dmaSoundSampleCount += count;
  Play(room.first(count));
}

// --- What the writes do, once their time has come. ---

void WriteControl(uint8_t value) {
  g_dmaSoundRegs[kControl] = value & (kControlPlay | kControlLoop);
  if (IsPlaying()) SetCurrentAddress(g_dmaFrameStart);
}

// Stores one byte of the address that begins at offset `first`, and returns the whole address.
uint32_t WriteAddressByte(int first, int offset, uint8_t value) {
  g_dmaSoundRegs[offset] = value & kAddressByteMasks[(offset - first) / 2];
  return g_dmaSoundRegs[first] << 16 | g_dmaSoundRegs[first + 2] << 8 | g_dmaSoundRegs[first + 4];
}

// While the chip plays, a new start waits for the next loop.
void WriteFrameStart(int offset, uint8_t value) {
  g_dmaFrameStart = WriteAddressByte(kFrameStart, offset, value);
  if (!IsPlaying()) SetCurrentAddress(g_dmaFrameStart);
}

// A period that has already lasted longer than the new rate allows ends at once.
void WriteMode(uint8_t value, int32_t cycle) {
  g_dmaSoundRegs[kMode] = value & (kModeMono | kModeRate);
  g_dmaPeriodStart = std::max(g_dmaPeriodStart, cycle - CyclesPerSample());
}

void WriteMicrowire(int offset, uint16_t value) {
  g_dmaSoundRegs[offset] = HighByte(value);
  g_dmaSoundRegs[offset + 1] = LowByte(value);
  if (offset != kMicrowireData) return;

  const int volume = std::min(value & kVolumeMask, kLoudestSetting) * kFullVolume / kLoudestSetting;
  if ((value & kCommandMask) == kSetLeftVolume) g_soundConfig.dmaVolume[0] = volume;
  if ((value & kCommandMask) == kSetRightVolume) g_soundConfig.dmaVolume[1] = volume;
}

void DmaSound_ApplyWrite(const TimedEvent& write) {
  const int offset = static_cast<int>(write.code | 1);
  if (offset == kControl) {
    WriteControl(write.value);
  } else if (offset < kFrameCounter) {
    WriteFrameStart(offset, write.value);
  } else if (offset < kMode) {
    g_dmaFrameEnd = WriteAddressByte(kFrameEnd, offset, write.value);
  } else if (offset == kMode) {
    WriteMode(write.value, write.time);
  } else {
    WriteMicrowire(offset - 1, write.value);
  }
}

// --- Catching up. ---

std::span<const TimedEvent> PendingWrites() {
  return g_dmaSoundWrites.Events().subspan(g_dmaWritesApplied);
}

void ClearQueue() {
  g_dmaSoundWrites.Clear();
  g_dmaWritesApplied = 0;
}

// A write comes before a sample period that ends in the same cycle.
void RunThroughWrites(int32_t cycle) {
  for (const TimedEvent& write : PendingWrites()) {
    if (write.time > cycle) break;
    PlayUntil(write.time - 1);
    DmaSound_ApplyWrite(write);
    ++g_dmaWritesApplied;
  }
}

void DmaSound_RunTo(int32_t cycle) {
  RunThroughWrites(cycle);
  PlayUntil(cycle);
}

// --- The registers. ---

uint16_t DmaSound_ReadByte(uint8_t offset, int32_t cycle) {
  DmaSound_RunTo(cycle);
  return g_dmaSoundRegs[offset];
}

uint16_t DmaSound_ReadWord(uint8_t offset, int32_t cycle) {
  DmaSound_RunTo(cycle);
  return ReadBe16(g_dmaSoundRegs, offset);
}

// The data has always been shifted out already.
uint16_t DmaSound_ReadMicrowireData(uint8_t /*offset*/, int32_t /*cycle*/) { return 0; }

void DmaSound_WriteReg(uint8_t offset, uint16_t data, int32_t cycle) {
  // This page has no wait states, so long writes in a tight loop can fill the queue.
  if (g_dmaSoundWrites.Events().size() == kQueueCapacity) {
    RunThroughWrites(cycle);
    ClearQueue();
  }
  g_dmaSoundWrites.Append(cycle, offset, data);
}

}  // namespace

constexpr IoRegisterTable kDmaSoundRegisters = [] {
  IoRegisterTable table;
  for (const int offset : {kControl, kFrameStart, kFrameStart + 2, kFrameStart + 4, kFrameEnd,
                           kFrameEnd + 2, kFrameEnd + 4}) {
    table.MapByte(offset, DmaSound_ReadByte, DmaSound_WriteReg);
    table.MapWord(offset, DmaSound_ReadWord, DmaSound_WriteReg);
  }
  for (const int offset : {kFrameCounter, kFrameCounter + 2, kFrameCounter + 4}) {
    table.MapOddByte<DmaSound_ReadByte, Io_IgnoreWrite>(offset);
  }
  table.MapByte(kMode, Io_ReadAllOnes, DmaSound_WriteReg);
  table.MapWord(kMode, DmaSound_ReadWord, DmaSound_WriteReg);

  for (const int offset : {kMicrowireData, kMicrowireMask}) {
    table.MapByte(offset, DmaSound_ReadByte, Io_IgnoreWrite);
    table.MapByte(offset + 1, DmaSound_ReadByte, DmaSound_WriteReg);
  }
  table.MapByte(kMicrowireMask + 2, DmaSound_ReadByte, Io_IgnoreWrite);
  table.MapWord(kMicrowireData, DmaSound_ReadMicrowireData, DmaSound_WriteReg);
  table.MapWord(kMicrowireMask, DmaSound_ReadWord, DmaSound_WriteReg);

  // The later machines' sound registers follow; the STE has none of them.
  constexpr int kLaterSoundFirst = 0x40, kLaterSoundLast = 0xFF;
  table.MapAbsent(kLaterSoundFirst, kLaterSoundLast);
  return table;
}();

// The volumes, and what the address registers read as, live through a reset.
void DmaSound_Reset() {
  g_dmaFrameStart = g_dmaFrameEnd = g_dmaCurrentAddress = 0;
  g_dmaSoundRegs[kControl] = g_dmaSoundRegs[kMode] = 0;
  ClearQueue();
}

void DmaSound_EndFrame() { DmaSound_RunTo(kCyclesPerFrame); }

void DmaSound_MixInto(std::span<int32_t> block) {
  if (!g_dmaPlayedInFrame || block.empty()) return;
  const size_t step = (g_dmaSoundSampleCount << 16) / block.size();  // 16.16 fixed point
  for (size_t i = 0; i < block.size(); ++i) block[i] += g_dmaSoundBuffer[i * step >> 16];
}

void DmaSound_BeginFrame() {
  // The frame's last instruction may run past its last cycle.
  for (const TimedEvent& write : PendingWrites()) DmaSound_ApplyWrite(write);
  ClearQueue();
  g_dmaPeriodStart = 0;  // a sample period left unfinished is dropped
  g_dmaSoundSampleCount = 0;
  g_dmaPlayedInFrame = false;
}
