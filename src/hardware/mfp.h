// The MC68901 multi-function peripheral: the ST's interrupt controller and its four timers. A timer
// does not tick: it is the cycle time of its next underflow, which the scheduler watches.
#pragma once

#include <array>
#include <cstdint>

#include "hardware/io_registers.h"

// The interrupt channels that have a source; a higher number has the higher priority.
enum class MfpChannel { TimerD = 4, TimerC = 5, Acia = 6, Floppy = 7, TimerB = 8, TimerA = 13 };

constexpr uint16_t ChannelBit(MfpChannel channel) { return 1 << static_cast<int>(channel); }

// The interrupt lines in GPIP. They are active low.
inline constexpr uint8_t kGpipAcia = 0x10;
inline constexpr uint8_t kGpipFloppy = 0x20;

// The registers that other chips and the scheduler look at. In the 16-bit ones bit n is channel n:
// the A register is the high byte and the B register the low one.
struct MfpRegisters {
  uint16_t enabled = 0;    // IER
  uint16_t pending = 0;    // IPR
  uint16_t inService = 0;  // ISR
  uint16_t unmasked = 0;   // IMR
  uint8_t lines = 0xFF;    // GPIP's input lines: one with nothing behind it reads 1
};

// Held is pulse-width mode while the input holds the count.
enum class MfpTimerMode : uint8_t { Stopped, Delay, EventCount, Held };

struct MfpTimer {
  MfpTimerMode mode = MfpTimerMode::Stopped;  // also while its channel is disabled
  uint8_t data = 0;                           // the data register; 0 counts 256
  uint8_t eventCount = 0;                     // timer B: lines left until it interrupts
  int32_t period = 0;                         // cycles of a full count
  uint32_t cyclesPerCount = 1;
  int32_t expiry = 0;      // cycle time of the next underflow
  int32_t heldCycles = 0;  // while held, the cycles that were left
};

enum MfpTimerId { kTimerA, kTimerB, kTimerC, kTimerD };

inline constexpr std::array<MfpChannel, 4> kMfpTimerChannels = {
    MfpChannel::TimerA, MfpChannel::TimerB, MfpChannel::TimerC, MfpChannel::TimerD};

extern MfpRegisters g_mfpRegs;

// Another chip pulls one of GPIP's input lines, or lets it go.
inline void Mfp_AssertLine(uint8_t line) { g_mfpRegs.lines &= ~line; }
inline void Mfp_ReleaseLine(uint8_t line) { g_mfpRegs.lines |= line; }
extern std::array<MfpTimer, 4> g_mfpTimers;
extern const IoRegisterTable kMfpRegisters;

// Set when a timer is started or stopped. The scheduler clears it when it has looked at them.
extern bool g_mfpTimersChanged;

void Mfp_Reset();

// Moves the running timers' expiries back by one frame.
void Mfp_EndFrame();

// The channels that wait to be passed on to the CPU, if none at or above them is in service.
inline uint16_t Mfp_WaitingChannels() {
  return g_mfpRegs.pending & g_mfpRegs.enabled & g_mfpRegs.unmasked;
}

// Passes a waiting channel on to the CPU; false if it has to go on waiting.
bool Mfp_DeliverPending(MfpChannel channel);

// The STE's DMA sound drives timer A's input: its active signal, high while the chip plays, which
// pulse-width mode counts under, with an event at the end of each sound frame, which event-count
// mode counts. The signal is XORed into GPIP's monitor detect too.
void Mfp_SetSoundActive(bool active, int32_t cycle);
void Mfp_TimerAInputEvent();

// True if timer A counts under its input or counts its events.
bool Mfp_TimerAWatchesSound();

// The DMA sound's registers have been written, so its next event may come at another time.
void Mfp_TimerAInputMayMove();

// True, once, if timer A's count of events has run out since the last call.
bool Mfp_TakeTimerAEventUnderflow();

// The channel's source has fired. True if the CPU has the request now; otherwise an enabled channel
// is left pending.
bool Mfp_Request(MfpChannel channel);
