#include "hardware/dma_sound.h"

#include <algorithm>

#include "common/byte_order.h"
#include "hardware/memory_block.h"
#include "hardware/mfp.h"
#include "hardware/microwire.h"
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

constexpr int kFastestSamplePeriod = SoundConfig{}.dmaCyclesPerSample.back();
constexpr int kGainShift = 8;  // the microwire's gains are in 256ths
constexpr size_t kQueueCapacity = kCyclesPerFrame / 8;

std::array<uint8_t, 256> g_dmaSoundRegs{};
uint32_t g_dmaFrameStart = 0;  // as the registers hold them
uint32_t g_dmaFrameEnd = 0;
uint32_t g_dmaCurrentAddress = 0;

// The chip takes the start and the end when a frame begins; what is written while it plays waits
// for the next frame.
struct SoundFrame {
  uint32_t start = 0;
  uint32_t end = 0;
};
SoundFrame g_playingFrame;

// The cycle time at which the current sample period began. The chip's clock knows nothing of the
// video, so a period runs on across the end of a video frame.
int32_t g_dmaPeriodStart = 0;

// The code is the register's offset.
TimedQueue<kQueueCapacity> g_dmaSoundWrites;
size_t g_dmaWritesApplied = 0;

std::array<int32_t, kCyclesPerFrame / kFastestSamplePeriod + 1> g_dmaSoundBuffer{};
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

bool IsMono() { return g_dmaSoundRegs[kMode] & kModeMono; }

// Mono plays one byte on both channels, as loud as a stereo pair of two such bytes.
int32_t DmaSound_FetchSample() {
  const auto [leftGain, rightGain] = g_dmaChannelGains;
  if (IsMono()) return FetchByte() * (leftGain + rightGain) >> kGainShift;
  const int left = FetchByte();
  const int right = FetchByte();
  return (left * leftGain + right * rightGain) >> kGainShift;
}

// The chip's active signal is high while it plays.
void BeginSoundFrame(int32_t cycle) {
  g_playingFrame = {g_dmaFrameStart, g_dmaFrameEnd};
  SetCurrentAddress(g_playingFrame.start);
  Mfp_SetSoundActive(true, cycle);
}

void StopPlaying(int32_t cycle) {
  g_dmaSoundRegs[kControl] &= ~kControlPlay;
  Mfp_SetSoundActive(false, cycle);
}

// The end of each frame is an event on timer A's input. Once the frame has played, a loop begins
// the next one from the registers as they are now.
void EndSamplePeriod(int32_t cycle) {
  if (g_dmaCurrentAddress != g_playingFrame.end) return SetCurrentAddress(g_dmaCurrentAddress);
  Mfp_TimerAInputEvent();
  if (g_dmaSoundRegs[kControl] & kControlLoop) return BeginSoundFrame(cycle);
  StopPlaying(cycle);
  SetCurrentAddress(g_dmaFrameStart);
}

// Sample periods that begin at `cycle`, one after another.
void Play(std::span<int32_t> samples, int32_t cycle) {
  for (; !samples.empty() && IsPlaying(); samples = samples.subspan(1)) {
    cycle += CyclesPerSample();
    samples.front() = DmaSound_FetchSample();
    g_dmaPlayedInFrame = true;
    EndSamplePeriod(cycle);
  }
  std::ranges::fill(samples, 0);  // stopped
}

// Plays the sample periods that have ended by `cycle`, or by the end of the video frame.
void PlayUntil(int32_t cycle) {
  cycle = std::min(cycle, kCyclesPerFrame);
  const int32_t periods = (cycle - g_dmaPeriodStart) / CyclesPerSample();
  if (periods <= 0) return;
  const int32_t start = g_dmaPeriodStart;
  g_dmaPeriodStart += periods * CyclesPerSample();

  const std::span<int32_t> room = std::span(g_dmaSoundBuffer).subspan(g_dmaSoundSampleCount);
  const size_t count = std::min<size_t>(periods, room.size());
  g_dmaSoundSampleCount += count;
  Play(room.first(count), start);
}

// --- What the writes do, once their time has come. ---

// Play restarts from the frame start even while the chip plays.
void WriteControl(uint8_t value, int32_t cycle) {
  g_dmaSoundRegs[kControl] = value & (kControlPlay | kControlLoop);
  if (IsPlaying()) {
    BeginSoundFrame(cycle);
  } else {
    StopPlaying(cycle);
  }
}

// Stores one byte of the address that begins at offset `first`, and returns the whole address.
uint32_t WriteAddressByte(int first, int offset, uint8_t value) {
  g_dmaSoundRegs[offset] = value & kAddressByteMasks[(offset - first) / 2];
  return g_dmaSoundRegs[first] << 16 | g_dmaSoundRegs[first + 2] << 8 | g_dmaSoundRegs[first + 4];
}

// While the chip plays, a new start waits for the next frame.
void WriteFrameStart(int offset, uint8_t value) {
  g_dmaFrameStart = WriteAddressByte(kFrameStart, offset, value);
  if (!IsPlaying()) SetCurrentAddress(g_dmaFrameStart);
}

// A period that has already lasted longer than the new rate allows ends at once.
void WriteMode(uint8_t value, int32_t cycle) {
  g_dmaSoundRegs[kMode] = value & (kModeMono | kModeRate);
  g_dmaPeriodStart = std::max(g_dmaPeriodStart, cycle - CyclesPerSample());
}

// Writing the data sends it under the mask as it stands.
void WriteMicrowire(int offset, uint16_t value, int32_t cycle) {
  g_dmaSoundRegs[offset] = HighByte(value);
  g_dmaSoundRegs[offset + 1] = LowByte(value);
  if (offset != kMicrowireData) return;
  Microwire_Send(value, ReadBe16(g_dmaSoundRegs, kMicrowireMask), cycle);
}

void DmaSound_ApplyWrite(const TimedEvent& write) {
  const int offset = static_cast<int>(write.code | 1);
  if (offset == kControl) {
    WriteControl(write.value, write.time);
  } else if (offset < kFrameCounter) {
    WriteFrameStart(offset, write.value);
  } else if (offset < kMode) {
    g_dmaFrameEnd = WriteAddressByte(kFrameEnd, offset, write.value);
  } else if (offset == kMode) {
    WriteMode(write.value, write.time);
  } else {
    WriteMicrowire(offset - 1, write.value, write.time);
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

// --- The registers. ---

uint16_t DmaSound_ReadByte(uint8_t offset, int32_t cycle) {
  DmaSound_CatchUp(cycle);
  return g_dmaSoundRegs[offset];
}

uint16_t DmaSound_ReadWord(uint8_t offset, int32_t cycle) {
  DmaSound_CatchUp(cycle);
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
  if (Mfp_TimerAWatchesSound()) Mfp_TimerAInputMayMove();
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
  table.MapByte(kMode, DmaSound_ReadByte, DmaSound_WriteReg);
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
  StopPlaying(0);  // the reset stops the MFP's timers as well
  g_dmaSoundRegs[kControl] = g_dmaSoundRegs[kMode] = 0;
  ClearQueue();
}

void DmaSound_PowerOn() { Lmc1992_PowerOn(); }

void DmaSound_CatchUp(int32_t cycle) {
  RunThroughWrites(cycle);
  PlayUntil(cycle);
}

int32_t DmaSound_NextFrameEnd(int32_t now) {
  DmaSound_CatchUp(now);
  if (!IsPlaying()) return kNeverDue;

  // The counter meets the end only at an address it reaches: stereo skips the odd ones, so an odd
  // distance runs once more round the address space.
  constexpr uint32_t kAddressSpace = kRamAddressMask + 1;
  const uint32_t step = IsMono() ? 1 : 2;
  uint32_t distance = (g_playingFrame.end - g_dmaCurrentAddress) & kRamAddressMask;
  if (distance == 0) distance = kAddressSpace;
  const int64_t samples = (distance % step == 0 ? distance : distance + kAddressSpace) / step;
  return static_cast<int32_t>(
      std::min<int64_t>(g_dmaPeriodStart + samples * CyclesPerSample(), kNeverDue));
}

void DmaSound_EndFrame() { DmaSound_CatchUp(kCyclesPerFrame); }

void DmaSound_MixInto(std::span<int32_t> block) {
  if (!g_dmaPlayedInFrame || block.empty()) return;
  const size_t step = (g_dmaSoundSampleCount << 16) / block.size();  // 16.16 fixed point
  for (size_t i = 0; i < block.size(); ++i) block[i] += g_dmaSoundBuffer[i * step >> 16];
}

void DmaSound_BeginFrame() {
  g_dmaPeriodStart -= kCyclesPerFrame;
  Lmc1992_BeginFrame();

  // The frame's last instruction may run past its last cycle: those writes begin the next frame.
  for (TimedEvent write : PendingWrites()) {
    write.time = 0;
    DmaSound_ApplyWrite(write);
  }
  ClearQueue();
  g_dmaSoundSampleCount = 0;
  g_dmaPlayedInFrame = false;
}
