#include "machine/scheduler.h"

#include <array>

#include "cpu/cpu_core.h"
#include "floppy/dma.h"
#include "floppy/fdc.h"
#include "hardware/acia.h"
#include "hardware/blitter.h"
#include "hardware/dma_sound.h"
#include "hardware/ikbd.h"
#include "hardware/memory_block.h"
#include "hardware/mfp.h"
#include "hardware/screen_renderer.h"
#include "hardware/shifter.h"
#include "hardware/sound_mix.h"
#include "hardware/timing.h"
#include "machine/memory_map.h"

FrameEvent g_nextEventId = FrameEvent::None;
void (*g_frameEndHook)() = nullptr;

namespace {

constexpr int kHblLevel = 2;
constexpr int kVblLevel = 4;
constexpr int kAllInterruptsMasked = 7;

constexpr int32_t kFirstHblTime = 16;
constexpr int32_t kVblTime = 80;
constexpr int32_t kFirstLineEndTime = 432;
constexpr int32_t kAciaPollInterval = kCyclesPerFrame / 16;

// Timer B counts these line ends, and those that follow when the bottom border is open.
constexpr int kFirstDisplayLine = 64;
constexpr int kLastDisplayLine = 263;

// The MFP has a clock of its own, so it sees the end of a line now and then one bus cycle late.
constexpr std::array<int32_t, 33> kHblJitter = {0, 0, 0, 0, 4, 0, 4, 0, 0, 4, 0, 4, 0, 4, 0, 0, 4,
                                                0, 4, 0, 4, 0, 0, 4, 0, 4, 0, 4, 0, 0, 4, 0, 4};

int32_t g_vblTime = kVblTime;
int32_t g_hblTime = kFirstHblTime;
int32_t g_aciaPollTime = kAciaPollInterval;
int32_t g_lineEndTime = kFirstLineEndTime;
int32_t g_jitteredLineEndTime = kFirstLineEndTime;
int g_lineCount = 0;
uint64_t g_frameCount = 10 * kHblJitter.size();  // never less than the line count

bool IsFloppyIdle() { return g_fdcState == FdcEvent::None; }

int32_t Jitter() { return kHblJitter[(g_frameCount - g_lineCount) % kHblJitter.size()]; }

// True if a line has ended by now.
bool CountLineEnd(int32_t now) {
  if (now < g_jitteredLineEndTime) return false;
  if (++g_lineCount == kFirstDisplayLine) g_displayActive = true;
  g_lineEndTime += kCyclesPerLine;
  g_jitteredLineEndTime = g_lineEndTime + Jitter();
  return true;
}

// --- The events. Each gives true if it raised an interrupt. ---

bool ClockTimerB() {
  MfpTimer& timer = g_mfpTimers[kTimerB];
  if (timer.mode != MfpTimerMode::EventCount || !g_displayActive) return false;
  if (g_lineCount == kLastDisplayLine && !g_bottomBorderOpen) g_displayActive = false;

  if (--timer.eventCount != 0) return false;
  timer.eventCount = timer.data;
  return Mfp_Request(MfpChannel::TimerB);
}

bool Underflow(MfpTimerId id) {
  g_mfpTimers[id].expiry += g_mfpTimers[id].period;
  return g_cpu.InterruptMask() != kAllInterruptsMasked && Mfp_Request(kMfpTimerChannels[id]);
}

bool PollKeyboard() {
  g_aciaPollTime += kAciaPollInterval;
  Ikbd_Poll();
  return Acia_Receive() && Mfp_Request(MfpChannel::Acia);
}

bool Blank(int32_t& time, int32_t period, int level) {
  time += period;
  return Cpu_RaiseInterrupt(level, kAutovector) == InterruptRequest::Accepted;
}

// --- One step ---

// The earliest of some due times; of equal ones, the first considered.
struct NextEvent {
  int32_t time = kCyclesPerFrame;
  FrameEvent source = FrameEvent::None;

  void Consider(int32_t otherTime, FrameEvent otherSource) {
    if (otherTime < time) *this = {otherTime, otherSource};
  }
};

// A pass over all sources but the line ends and the HBL, in a fixed order. It stops at the first
// that interrupts; otherwise it has found the one that is due next.
class SourceScan {
 public:
  explicit SourceScan(int32_t now) : now_(now) {}

  // Gives the source that interrupted, or None.
  FrameEvent Run(bool lineEnded) {
    if (ServeTimer(kTimerB, FrameEvent::TimerB)) return FrameEvent::TimerB;
    if (lineEnded && ClockTimerB()) return FrameEvent::TimerB;
    if (ServeSoundInput() || ServeTimer(kTimerA, FrameEvent::TimerA)) return FrameEvent::TimerA;
    if (ServeFloppy()) return FrameEvent::Fdc;
    if (ServeAcia()) return FrameEvent::Acia;
    if (ServeTimer(kTimerC, FrameEvent::TimerC)) return FrameEvent::TimerC;
    if (ServeTimer(kTimerD, FrameEvent::TimerD)) return FrameEvent::TimerD;
    if (now_ >= g_vblTime && Blank(g_vblTime, kCyclesPerFrame, kVblLevel)) return FrameEvent::Vbl;
    next_.Consider(g_vblTime, FrameEvent::Vbl);
    return FrameEvent::None;
  }

  NextEvent next() const { return next_; }

 private:
  bool ServeTimer(MfpTimerId id, FrameEvent source) {
    if (DeliverPending(kMfpTimerChannels[id])) return true;
    const MfpTimer& timer = g_mfpTimers[id];
    if (timer.mode != MfpTimerMode::Delay) return false;
    if (now_ >= timer.expiry && Underflow(id)) return true;
    next_.Consider(timer.expiry, source);
    return false;
  }

  // Timer A's input follows the DMA sound, which reports its level and the ends of its frames as it
  // catches up: before the timer's own expiry is looked at.
  bool ServeSoundInput() {
    if (!Mfp_TimerAWatchesSound()) return false;
    if (DeliverPending(MfpChannel::TimerA)) return true;
    const int32_t frameEnd = DmaSound_NextFrameEnd(now_);
    if (Mfp_TakeTimerAEventUnderflow() && Mfp_Request(MfpChannel::TimerA)) return true;
    next_.Consider(frameEnd, FrameEvent::TimerA);
    return false;
  }

  bool ServeFloppy() {
    if (DeliverPending(MfpChannel::Floppy)) return true;
    const bool due = !IsFloppyIdle() && now_ >= g_fdcDueTime;
    if (due && Fdc_HandleEvent(now_) && Mfp_Request(MfpChannel::Floppy)) return true;
    if (!IsFloppyIdle()) next_.Consider(g_fdcDueTime, FrameEvent::Fdc);
    return false;
  }

  bool ServeAcia() {
    if (DeliverPending(MfpChannel::Acia)) return true;
    if (now_ >= g_aciaPollTime && PollKeyboard()) return true;
    next_.Consider(g_aciaPollTime, FrameEvent::Acia);
    return false;
  }

  bool DeliverPending(MfpChannel channel) const {
    return waitingChannels_ & ChannelBit(channel) && Mfp_DeliverPending(channel);
  }

  const int32_t now_;
  const uint16_t waitingChannels_ = Mfp_WaitingChannels();
  NextEvent next_;
};

// What the last scan found. Most steps come before that time, and need no scan of their own.
constexpr NextEvent kMustScan = {INT32_MIN};
NextEvent g_lastScan = kMustScan;

// A blit started or hurried since the last scan has brought the blitter's time forward.
bool CanSkipScan(int32_t now) {
  return now < g_lastScan.time && now < g_blitterBusTime && !g_mfpTimersChanged &&
         Mfp_WaitingChannels() == 0 && IsFloppyIdle();
}

int32_t Interrupted(FrameEvent source) {
  g_nextEventId = source;
  return kInterruptRaised;
}

// Serves the HBL, and gives the budget up to the next event. While the CPU sits on an HBL request,
// one more cannot matter and need not cut the slice short.
int32_t FinishStep(int32_t now, NextEvent scanned) {
  NextEvent next = {g_jitteredLineEndTime, FrameEvent::TimerB};
  next.Consider(scanned.time, scanned.source);
  if (now < g_hblTime) {
    next.Consider(g_hblTime, FrameEvent::Hbl);
  } else if (Blank(g_hblTime, kCyclesPerLine, kHblLevel)) {
    return Interrupted(FrameEvent::Hbl);
  }
  g_nextEventId = next.source;
  return (next.time - now + 3) & ~3;
}

// The blitter's accesses come first, so that what they write to a chip is seen by the scan.
[[gnu::noinline]] int32_t StepWithScan(int32_t now) {
  if (now >= g_blitterBusTime) Blitter_Serve(now);
  g_lastScan = kMustScan;
  g_mfpTimersChanged = false;
  SourceScan scan(now);
  const FrameEvent interrupt = scan.Run(CountLineEnd(now));
  if (interrupt != FrameEvent::None) return Interrupted(interrupt);

  NextEvent next = scan.next();
  next.Consider(g_blitterBusTime, FrameEvent::None);
  if (IsFloppyIdle()) g_lastScan = next;  // a command may move its event unannounced
  return FinishStep(now, next);
}

[[gnu::noinline]] int32_t StepWithoutScan(int32_t now) {
  if (CountLineEnd(now) && ClockTimerB()) return Interrupted(FrameEvent::TimerB);
  return FinishStep(now, g_lastScan);
}

// --- The end of the frame ---

// What the last slice ran over is carried into the next frame.
void RebaseTimes() {
  g_cpu.frameCycle -= kCyclesPerFrame;
  Mfp_EndFrame();
  Fdc_EndFrame();
  g_hblTime -= kCyclesPerFrame;
  g_aciaPollTime -= kCyclesPerFrame;
  Blitter_EndFrame();
  g_vblTime = kVblTime;
  g_lastScan = kMustScan;

  g_lineCount = 0;
  g_lineEndTime = kFirstLineEndTime + Jitter();
  ++g_frameCount;
  g_jitteredLineEndTime = g_lineEndTime + Jitter();
}

void BeginFrame() {
  Video_BeginFrame();
  Dma_BeginFrame();
  const uint32_t screen = g_videoCounter & kRamAddressMask;
  Video_TakeSnapshot(screen);
  MemoryMap_MoveScreen(screen);
}

[[gnu::noinline]] int32_t EndFrame() {
  g_nextEventId = FrameEvent::None;
  DmaSound_EndFrame();
  if (g_frameEndHook != nullptr) g_frameEndHook();
  Video_ApplyRemainingEvents();
  Sound_FinishFrame();
  RebaseTimes();
  BeginFrame();
  return kFrameEnded;
}

}  // namespace

// The debugger calls this before every instruction, so the cases with work to do are out of line.
int32_t Sched_Step() {
  const int32_t now = g_cpu.frameCycle;
  if (!CanSkipScan(now)) return now >= kCyclesPerFrame ? EndFrame() : StepWithScan(now);
  if (now >= g_jitteredLineEndTime || now >= g_hblTime) return StepWithoutScan(now);
  return FinishStep(now, g_lastScan);  // nothing is due
}
