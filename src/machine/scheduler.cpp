#include "machine/scheduler.h"

#include <array>

#include "cpu/cpu_core.h"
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

int32_t Jitter() { return kHblJitter[(g_frameCount - g_lineCount) % kHblJitter.size()]; }

void EndLine() {
  if (++g_lineCount == kFirstDisplayLine) g_displayActive = true;
  g_lineEndTime += kCyclesPerLine;
  g_jitteredLineEndTime = g_lineEndTime + Jitter();
}

// Each of these gives true if it raised an interrupt.

bool CountLineOnTimerB() {
  if (!g_displayActive) return false;
  if (g_lineCount == kLastDisplayLine && !g_bottomBorderOpen) g_displayActive = false;

  MfpTimer& timer = g_mfpTimers[kTimerB];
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

// One pass over the sources of events, in a fixed order. It ends at the first that interrupts;
// otherwise it has found the one that is due next.
class Step {
 public:
  explicit Step(int32_t now) : now_(now) {}

  int32_t Run() {
    const bool interrupted =
        ServeTimerB() || ServeTimer(kTimerA, FrameEvent::TimerA) || ServeFloppy() || ServeAcia() ||
        ServeTimer(kTimerC, FrameEvent::TimerC) || ServeTimer(kTimerD, FrameEvent::TimerD) ||
        ServeBlank(g_vblTime, kCyclesPerFrame, kVblLevel, FrameEvent::Vbl) ||
        ServeBlank(g_hblTime, kCyclesPerLine, kHblLevel, FrameEvent::Hbl);
    g_nextEventId = source_;
    return interrupted ? kInterruptRaised : (next_ - now_ + 3) & ~3;
  }

 private:
  bool ServeTimerB() {
    const bool lineEnded = now_ >= g_jitteredLineEndTime;
    if (lineEnded) EndLine();
    Await(g_jitteredLineEndTime, FrameEvent::TimerB);

    if (ServeTimer(kTimerB, FrameEvent::TimerB)) return true;
    const bool counts = lineEnded && g_mfpTimers[kTimerB].mode == MfpTimerMode::EventCount;
    return counts && CountLineOnTimerB() && Raised(FrameEvent::TimerB);
  }

  bool ServeTimer(MfpTimerId id, FrameEvent source) {
    if (DeliverPending(kMfpTimerChannels[id])) return Raised(source);
    const MfpTimer& timer = g_mfpTimers[id];
    if (timer.mode != MfpTimerMode::Delay) return false;
    if (now_ >= timer.expiry && Underflow(id)) return Raised(source);
    return Await(timer.expiry, source);
  }

  bool ServeFloppy() {
    if (DeliverPending(MfpChannel::Floppy)) return Raised(FrameEvent::Fdc);
    if (g_fdcState == FdcEvent::None) return false;
    if (now_ >= g_fdcDueTime && Fdc_HandleEvent(now_) && Mfp_Request(MfpChannel::Floppy)) {
      return Raised(FrameEvent::Fdc);
    }
    return g_fdcState != FdcEvent::None && Await(g_fdcDueTime, FrameEvent::Fdc);
  }

  bool ServeAcia() {
    if (DeliverPending(MfpChannel::Acia)) return Raised(FrameEvent::Acia);
    if (now_ >= g_aciaPollTime && PollKeyboard()) return Raised(FrameEvent::Acia);
    return Await(g_aciaPollTime, FrameEvent::Acia);
  }

  // While the CPU sits on a request, the next one cannot matter and need not cut the slice short.
  bool ServeBlank(int32_t& time, int32_t period, int level, FrameEvent source) {
    if (now_ < time) return Await(time, source);
    time += period;
    return Cpu_RaiseInterrupt(level, kAutovector) == InterruptRequest::Accepted && Raised(source);
  }

  bool DeliverPending(MfpChannel channel) const {
    return waitingChannels_ & ChannelBit(channel) && Mfp_DeliverPending(channel);
  }

  // The two ways in which a source has its say; they give what its Serve function is to give.
  bool Raised(FrameEvent source) {
    source_ = source;
    return true;
  }

  bool Await(int32_t time, FrameEvent source) {
    if (time < next_) {
      next_ = time;
      source_ = source;
    }
    return false;
  }

  const int32_t now_;
  const uint16_t waitingChannels_ = Mfp_WaitingChannels();
  int32_t next_ = kCyclesPerFrame;
  FrameEvent source_ = FrameEvent::None;
};

// What the last slice ran over is carried into the next frame.
void RebaseTimes() {
  g_cpu.frameCycle -= kCyclesPerFrame;
  Mfp_EndFrame();
  if (g_fdcState != FdcEvent::None) g_fdcDueTime -= kCyclesPerFrame;
  g_hblTime -= kCyclesPerFrame;
  g_aciaPollTime -= kCyclesPerFrame;
  g_vblTime = kVblTime;

  g_lineCount = 0;
  g_lineEndTime = kFirstLineEndTime + Jitter();
  ++g_frameCount;
  g_jitteredLineEndTime = g_lineEndTime + Jitter();
}

void BeginFrame() {
  Video_BeginFrame();
  Blitter_BeginFrame();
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

int32_t Sched_Step() {
  const int32_t now = g_cpu.frameCycle;
  return now >= kCyclesPerFrame ? EndFrame() : Step(now).Run();
}
