#include "hardware/mfp.h"

#include <algorithm>
#include <utility>

#include "common/byte_order.h"
#include "cpu/cpu_core.h"
#include "hardware/dma_sound.h"
#include "hardware/timing.h"

MfpRegisters g_mfpRegs;
std::array<MfpTimer, 4> g_mfpTimers;
bool g_mfpTimersChanged = false;

namespace {

enum MfpOffset : uint8_t {
  kGpip = 0x01,
  kAer = 0x03,
  kDdr = 0x05,
  kIera = 0x07,
  kIerb = 0x09,
  kIpra = 0x0B,
  kIprb = 0x0D,
  kIsra = 0x0F,
  kIsrb = 0x11,
  kImra = 0x13,
  kImrb = 0x15,
  kVr = 0x17,
  kTacr = 0x19,
  kTbcr = 0x1B,
  kTcdcr = 0x1D,
  kTadr = 0x1F,
  kTbdr = 0x21,
  kTcdr = 0x23,
  kTddr = 0x25,
  kScr = 0x27,
  kUcr = 0x29,
  kRsr = 0x2B,
  kTsr = 0x2D,
  kUdr = 0x2F,
};

constexpr int kMfpInterruptLevel = 6;
constexpr uint8_t kVectorBaseMask = 0xF0;
constexpr uint8_t kSoftwareEndOfInterrupt = 0x08;

// A timer's control value.
constexpr uint8_t kPrescaleMask = 0x07;
constexpr uint8_t kCountsEvents = 0x08;
constexpr uint8_t kResetsOutput = 0x10;

constexpr std::array<uint32_t, 8> kMfpPrescale = {1, 4, 10, 16, 50, 64, 100, 200};
constexpr uint64_t kCpuClockHz = 8021247;
constexpr uint64_t kMfpClockHz = 2457600;

constexpr int32_t kStoppedExpiry = -1;

// A timer that is faster than the CPU's instructions would fall behind without limit.
constexpr int32_t kEarliestExpiry = -kCyclesPerFrame;

// The registers that read back as they were written, by offset.
std::array<uint8_t, kUdr + 1> g_stored{};

bool g_timerAEventUnderflow = false;

// The monitor detect, high for a colour monitor. The STE XORs the DMA sound's active signal into
// it, so a colour machine reads 0 there while the DMA sound plays.
constexpr uint8_t kGpipSoundActive = 0x80;
bool g_soundActive = false;

// --- Timers ---

constexpr std::array<MfpTimerId, 4> kTimers = {kTimerA, kTimerB, kTimerC, kTimerD};

constexpr uint16_t TimerBit(MfpTimerId id) { return ChannelBit(kMfpTimerChannels[id]); }

bool IsEnabled(MfpTimerId id) { return g_mfpRegs.enabled & TimerBit(id); }

// Timers C and D share a register, a nibble each.
uint8_t Control(MfpTimerId id) {
  switch (id) {
    case kTimerA: return g_stored[kTacr];
    case kTimerB: return g_stored[kTbcr];
    case kTimerC: return g_stored[kTcdcr] >> 4;
    default: return g_stored[kTcdcr] & 0x0F;
  }
}

// Timer B's event input sees the end of each display line, timer A's the end of each DMA sound
// frame.
MfpTimerMode Mode(MfpTimerId id) {
  const uint8_t control = Control(id);
  if (!IsEnabled(id) || control == 0 || control & kResetsOutput) return MfpTimerMode::Stopped;
  if (!(control & kCountsEvents)) return MfpTimerMode::Delay;
  if (id == kTimerB) return MfpTimerMode::EventCount;
  if (id != kTimerA) return MfpTimerMode::Stopped;
  return control & kPrescaleMask ? MfpTimerMode::Delay : MfpTimerMode::EventCount;
}

// Pulse-width mode: a delay that counts only while the input is active.
bool MeasuresPulses(MfpTimerId id) {
  const uint8_t control = Control(id);
  return id == kTimerA && control & kCountsEvents && control & kPrescaleMask;
}

void GateTimerA(int32_t cycle) {
  MfpTimer& timer = g_mfpTimers[kTimerA];
  if (timer.mode == MfpTimerMode::Delay && !g_soundActive) {
    timer.heldCycles = timer.expiry - cycle;
    timer.mode = MfpTimerMode::Held;
  } else if (timer.mode == MfpTimerMode::Held && g_soundActive) {
    timer.expiry = cycle + timer.heldCycles;
    timer.mode = MfpTimerMode::Delay;
  }
}

constexpr uint32_t ToCpuCycles(uint32_t mfpCycles) { return mfpCycles * kCpuClockHz / kMfpClockHz; }

uint32_t Prescale(MfpTimerId id) { return kMfpPrescale[Control(id) & kPrescaleMask]; }

// A data value of 0 counts 256.
int32_t PeriodOf(MfpTimerId id) {
  const MfpTimer& timer = g_mfpTimers[id];
  return ToCpuCycles((timer.data == 0 ? 256 : timer.data) * Prescale(id));
}

void BeginPeriod(MfpTimerId id, int32_t cycle) {
  MfpTimer& timer = g_mfpTimers[id];
  timer.cyclesPerCount = ToCpuCycles(Prescale(id));
  timer.period = PeriodOf(id);
  timer.expiry = cycle + timer.period;
}

void AlertScheduler() {
  g_mfpTimersChanged = true;
  Cpu_ReleaseTimeslice();
}

constexpr bool SharesControl(MfpTimerId id) { return id == kTimerC || id == kTimerD; }

// Starts a timer afresh, if its registers let it run, or stops it.
void Mfp_StartTimer(MfpTimerId id, int32_t cycle) {
  MfpTimer& timer = g_mfpTimers[id];
  timer.mode = Mode(id);
  if (timer.mode == MfpTimerMode::Delay) {
    BeginPeriod(id, cycle);
    if (MeasuresPulses(id)) {
      DmaSound_CatchUp(cycle);  // for the level of the input at this cycle
      GateTimerA(cycle);
    }
  } else if (timer.mode == MfpTimerMode::EventCount && !(Control(id) & kPrescaleMask)) {
    timer.eventCount = timer.data;
    timer.expiry = 0;
    if (id == kTimerA) g_timerAEventUnderflow = false;
  } else if (SharesControl(id)) {
    timer.expiry = kStoppedExpiry;
  }
  AlertScheduler();
}

std::array<uint8_t, 4> Controls() {
  std::array<uint8_t, 4> controls{};
  for (const MfpTimerId id : kTimers) controls[id] = Control(id);
  return controls;
}

// --- Registers ---

constexpr MfpTimerId TimerOfDataRegister(uint8_t offset) {
  return static_cast<MfpTimerId>((offset - kTadr) / 2);
}

uint16_t Mfp_ReadRegister(uint8_t offset, int32_t /*cycle*/) { return g_stored[offset]; }
void Mfp_StoreRegister(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  g_stored[offset] = data;
}

// DDR's bits choose between what the program wrote and the level of a line. The DMA sound's line
// is up to date only once the chip has caught up.
uint16_t Mfp_ReadGpip(uint8_t /*offset*/, int32_t cycle) {
  DmaSound_CatchUp(cycle);
  const uint8_t outputs = g_stored[kDdr];
  return (g_stored[kGpip] & outputs) | (g_mfpRegs.lines & ~outputs);
}

void Mfp_WriteGpip(uint8_t /*offset*/, uint16_t data, int32_t /*cycle*/) {
  const uint8_t outputs = g_stored[kDdr];
  g_stored[kGpip] = (g_stored[kGpip] & ~outputs) | (data & outputs);
}

// The channel registers come in pairs, A then B, from IERA on.
constexpr bool IsRegisterA(uint8_t offset) { return (offset - kIera) % 4 == 0; }

constexpr uint16_t WithRegister(uint16_t pair, uint8_t offset, uint8_t value) {
  return IsRegisterA(offset) ? MakeWord(value, LowByte(pair)) : MakeWord(HighByte(pair), value);
}

template <uint16_t MfpRegisters::*kPair>
uint16_t Mfp_ReadChannels(uint8_t offset, int32_t /*cycle*/) {
  return IsRegisterA(offset) ? HighByte(g_mfpRegs.*kPair) : LowByte(g_mfpRegs.*kPair);
}

// A timer whose enable bit changes starts or stops; the others go on undisturbed.
void Mfp_WriteEnable(uint8_t offset, uint16_t data, int32_t cycle) {
  const uint16_t before = g_mfpRegs.enabled;
  g_mfpRegs.enabled = WithRegister(before, offset, data);
  for (const MfpTimerId id : kTimers) {
    if ((before ^ g_mfpRegs.enabled) & TimerBit(id)) Mfp_StartTimer(id, cycle);
  }
  Cpu_ReleaseTimeslice();
}

// A program can only clear these bits: a one leaves the bit as it is.
template <uint16_t MfpRegisters::*kPair>
void Mfp_ClearPendingOrService(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  g_mfpRegs.*kPair &= WithRegister(0xFFFF, offset, data);
  Cpu_ReleaseTimeslice();
}

void Mfp_WriteMask(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  g_mfpRegs.unmasked = WithRegister(g_mfpRegs.unmasked, offset, data);
}

void Mfp_WriteVector(uint8_t /*offset*/, uint16_t data, int32_t /*cycle*/) {
  g_stored[kVr] = data;
  if (!(data & kSoftwareEndOfInterrupt)) g_mfpRegs.inService = 0;
}

// Timers C and D share TCDCR, yet a write disturbs only the timer whose control value it changes.
void Mfp_WriteControl(uint8_t offset, uint16_t data, int32_t cycle) {
  const std::array<uint8_t, 4> before = Controls();
  g_stored[offset] = data;
  for (const MfpTimerId id : kTimers) {
    if (Control(id) != before[id]) Mfp_StartTimer(id, cycle);
  }
}

bool IsCountingDown(MfpTimerId id) {
  const uint8_t control = Control(id);
  const bool hasOwnControl = id == kTimerA || id == kTimerB;
  return control != 0 && (hasOwnControl ? !(control & kCountsEvents) : IsEnabled(id));
}

uint16_t Mfp_ReadTimerData(uint8_t offset, int32_t cycle) {
  const MfpTimerId id = TimerOfDataRegister(offset);
  const MfpTimer& timer = g_mfpTimers[id];
  if (id == kTimerA && Mfp_TimerAWatchesSound()) {
    DmaSound_CatchUp(cycle);  // for the events and the level of the input up to this cycle
    if (timer.mode == MfpTimerMode::EventCount) return timer.eventCount;
    const int32_t left = timer.mode == MfpTimerMode::Held ? timer.heldCycles : timer.expiry - cycle;
    return static_cast<uint32_t>(left) / timer.cyclesPerCount & 0xFF;
  }
  if (id == kTimerB && Control(id) & kCountsEvents) return timer.eventCount;
  if (!IsCountingDown(id)) return timer.data;
  return static_cast<uint32_t>(timer.expiry - cycle) / timer.cyclesPerCount & 0xFF;
}

// The count under way runs out first: its underflow reloads the new value. A stopped timer takes
// it when it starts.
void Mfp_WriteTimerData(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  const MfpTimerId id = TimerOfDataRegister(offset);
  MfpTimer& timer = g_mfpTimers[id];
  timer.data = data;
  if (timer.mode == MfpTimerMode::Delay || timer.mode == MfpTimerMode::Held) {
    timer.period = PeriodOf(id);
  }
}

template <uint16_t MfpRegisters::*kPair, RegisterWriter kWrite>
constexpr void MapChannelPair(IoRegisterTable& table, MfpOffset a, MfpOffset b) {
  for (const int offset : {a, b}) table.MapOddByte<Mfp_ReadChannels<kPair>, kWrite>(offset);
}

// --- Interrupts ---

// Refused while this channel or a higher one is in service, or the CPU still has a request of ours.
bool Deliver(MfpChannel channel) {
  const int number = static_cast<int>(channel);
  if (g_mfpRegs.inService >> number != 0) return false;

  const int vector = (g_stored[kVr] & kVectorBaseMask) | number;
  if (Cpu_RaiseInterrupt(kMfpInterruptLevel, vector) != InterruptRequest::Accepted) return false;
  if (g_stored[kVr] & kSoftwareEndOfInterrupt) g_mfpRegs.inService |= ChannelBit(channel);
  return true;
}

}  // namespace

constexpr IoRegisterTable kMfpRegisters = [] {
  constexpr auto kEnabled = &MfpRegisters::enabled;
  constexpr auto kPending = &MfpRegisters::pending;
  constexpr auto kInService = &MfpRegisters::inService;

  IoRegisterTable table;
  table.MapOddByte<Mfp_ReadGpip, Mfp_WriteGpip>(kGpip);
  table.MapOddByte<Mfp_ReadChannels<kEnabled>, Mfp_WriteEnable>(kIera);
  table.MapOddByte<Mfp_ReadChannels<kEnabled>, Mfp_WriteEnable>(kIerb);
  MapChannelPair<kPending, Mfp_ClearPendingOrService<kPending>>(table, kIpra, kIprb);
  MapChannelPair<kInService, Mfp_ClearPendingOrService<kInService>>(table, kIsra, kIsrb);
  MapChannelPair<&MfpRegisters::unmasked, Mfp_WriteMask>(table, kImra, kImrb);
  table.MapOddByte<Mfp_ReadRegister, Mfp_WriteVector>(kVr);
  table.MapOddByte<Mfp_ReadRegister, Mfp_WriteControl>(kTacr);
  table.MapOddByte<Mfp_ReadRegister, Mfp_WriteControl>(kTbcr);
  table.MapOddByte<Mfp_ReadRegister, Mfp_WriteControl>(kTcdcr);
  for (const int offset : {kTadr, kTbdr, kTcdr, kTddr}) {
    table.MapOddByte<Mfp_ReadTimerData, Mfp_WriteTimerData>(offset);
  }

  for (const int offset : {kAer, kDdr, kScr, kUcr, kRsr, kTsr, kUdr}) {
    table.MapOddByte<Mfp_ReadRegister, Mfp_StoreRegister>(offset);
  }
  for (const int offset : {kScr, kRsr, kUdr}) table.writeWord[offset / 2] = Io_IgnoreWrite;

  // Above the MFP's own registers, the page holds the Mega ST's maths co-processor interface and
  // the TT's second MFP. No ST has either, and a system that probes for them must see nothing.
  constexpr int kOtherChipsFirst = 0x40, kOtherChipsLast = 0xFF;
  table.MapAbsent(kOtherChipsFirst, kOtherChipsLast);
  return table;
}();

void Mfp_Reset() {
  for (MfpTimer& timer : g_mfpTimers) {
    timer.mode = MfpTimerMode::Stopped;
    timer.expiry = kStoppedExpiry;
  }
  g_mfpTimersChanged = true;
  g_timerAEventUnderflow = false;
  g_mfpRegs.enabled = 0xFFFF;
  g_mfpRegs.pending = g_mfpRegs.inService = g_mfpRegs.unmasked = 0;
  g_stored[kTacr] = g_stored[kTbcr] = g_stored[kTcdcr] = 0;
  g_stored[kVr] = kSoftwareEndOfInterrupt;
}

void Mfp_EndFrame() {
  for (MfpTimer& timer : g_mfpTimers) {
    if (timer.mode == MfpTimerMode::Stopped || timer.mode == MfpTimerMode::Held) continue;
    timer.expiry = std::max(timer.expiry - kCyclesPerFrame, kEarliestExpiry);
  }
}

void Mfp_SetSoundActive(bool active, int32_t cycle) {
  g_soundActive = active;
  if (active) {
    Mfp_AssertLine(kGpipSoundActive);
  } else {
    Mfp_ReleaseLine(kGpipSoundActive);
  }
  if (!Mfp_TimerAWatchesSound()) return;
  GateTimerA(cycle);
  AlertScheduler();
}

bool Mfp_TimerAWatchesSound() {
  const MfpTimerMode mode = g_mfpTimers[kTimerA].mode;
  return mode == MfpTimerMode::EventCount ||
         (mode != MfpTimerMode::Stopped && MeasuresPulses(kTimerA));
}

void Mfp_TimerAInputEvent() {
  MfpTimer& timer = g_mfpTimers[kTimerA];
  if (timer.mode != MfpTimerMode::EventCount || --timer.eventCount != 0) return;
  timer.eventCount = timer.data;
  g_timerAEventUnderflow = true;
}

void Mfp_TimerAInputMayMove() { AlertScheduler(); }

bool Mfp_TakeTimerAEventUnderflow() { return std::exchange(g_timerAEventUnderflow, false); }

bool Mfp_DeliverPending(MfpChannel channel) {
  if (!Deliver(channel)) return false;
  g_mfpRegs.pending &= ~ChannelBit(channel);
  return true;
}

bool Mfp_Request(MfpChannel channel) {
  const uint16_t bit = ChannelBit(channel);
  if (!(g_mfpRegs.enabled & bit)) return false;
  if (g_mfpRegs.unmasked & bit && Deliver(channel)) return true;
  g_mfpRegs.pending |= bit;
  return false;
}
