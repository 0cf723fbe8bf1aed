#include "floppy/fdc.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>

#include "cpu/cpu_core.h"
#include "floppy/disk_image.h"
#include "floppy/drive.h"
#include "hardware/drive_noise.h"
#include "hardware/mfp.h"
#include "hardware/psg.h"
#include "hardware/sound_mix.h"
#include "hardware/timed_queue.h"
#include "hardware/timing.h"
#include "status/screen_messages.h"

int32_t g_fdcStatus = 0;
int32_t g_fdcTrack = 0;
int32_t g_fdcSector = 0;
int32_t g_fdcData = 0;
FdcEvent g_fdcState = FdcEvent::None;
int32_t g_fdcDueTime = 0;

namespace {

constexpr uint8_t kStatusBusy = 0x01;
constexpr uint8_t kStatusIndex = 0x02;
constexpr uint8_t kStatusTrackZero = 0x04;
constexpr uint8_t kStatusRecordNotFound = 0x10;
constexpr uint8_t kStatusSeekError = 0x10;  // the same bit, after a head movement
constexpr uint8_t kStatusSpunUp = 0x20;
constexpr uint8_t kStatusWriteProtected = 0x40;
constexpr uint8_t kStatusMotorOn = 0x80;
constexpr uint8_t kStatusReady = kStatusMotorOn | kStatusSpunUp;

// The flags in a command byte.
constexpr uint8_t kCommandStepRate = 0x03;
constexpr uint8_t kCommandSettle = 0x04;
constexpr uint8_t kCommandNoSpinUp = 0x08;
constexpr uint8_t kCommandMultipleSectors = 0x10;
constexpr uint8_t kCommandInterruptAtIndex = 0x04;
constexpr uint8_t kCommandInterruptAtOnce = 0x08;

constexpr uint8_t kPortASideZero = 0x01;

// The controller's times, in cycles.
constexpr std::array<int32_t, 4> kFdcStepRates = {6 * kMillisecond, 12 * kMillisecond,
                                                  2 * kMillisecond, 3 * kMillisecond};
constexpr int32_t kSettleTime = 15 * kMillisecond;
constexpr int32_t kSectorTime = kRevolution / 10;
constexpr int32_t kRecordNotFoundTime = 4 * kRevolution;
constexpr int32_t kSpinUpTime = 6 * kRevolution;
constexpr int32_t kMotorOffDelay = 9 * kRevolution;
constexpr int32_t kInstantTime = 1024;  // of a command that does not wait for the drive

// A head that moves further is heard as a seek.
constexpr int kMaxStepNoiseTracks = 5;

// A restore that sees no track 0 gives up after this many steps.
constexpr int kRestoreStepLimit = 255;

bool g_fdcMotorOn = false;
uint8_t g_fdcPendingStatus = 0;
bool g_fdcStepDirection = false;  // true after a move inward, to a higher track
int g_fdcSectorsLeft = 0;

// After a head movement or a force interrupt, the status register shows the drive's sensors as
// they are at each read; after any other command, what that command left.
bool g_fdcShowsSensors = false;

// --- Events ---

void AssertInterruptLine() { Mfp_AssertLine(kGpipFloppy); }
void ReleaseInterruptLine() { Mfp_ReleaseLine(kGpipFloppy); }

void BecomeBusy(bool movesHead) {
  ReleaseInterruptLine();
  g_fdcStatus = kStatusMotorOn | kStatusBusy;
  g_fdcShowsSensors = movesHead;
}

// --- Waiting for the disk to turn ---

// The chip counts index pulses to spin up, to give up a search and to stop the motor. An empty
// drive gives none, so such a wait lasts until a disk comes in; the command then goes on as if it
// had begun there, with `wait` cycles still to pass.
using Resumption = void (*)(uint8_t command, int32_t cycle, int64_t wait);

struct AwaitedDisk {
  Resumption resume;
  uint8_t command;
  int64_t wait;
};

std::optional<AwaitedDisk> g_awaitedDisk;

void Schedule(FdcEvent event, int32_t dueTime) {
  g_awaitedDisk.reset();
  g_fdcState = event;
  g_fdcDueTime = dueTime;
}

// True if the drive is empty, so that the command waits for a disk instead of an event.
bool AwaitsDisk(Resumption resume, uint8_t command, int64_t wait) {
  if (!Drive_IsEmpty()) return false;
  g_fdcState = FdcEvent::None;
  g_awaitedDisk = {resume, command, wait};
  return true;
}

void ResumeOnceDiskTurns(int32_t cycle) {
  if (!g_awaitedDisk || g_driveAPath.empty()) return;
  const AwaitedDisk awaited = *g_awaitedDisk;
  g_awaitedDisk.reset();
  awaited.resume(awaited.command, cycle, awaited.wait);
}

// Sets the event that a command leads to, and makes the scheduler look at it.
void ScheduleOutcome(FdcEvent event, uint8_t status, int32_t dueTime) {
  g_fdcPendingStatus = status;
  Schedule(event, dueTime);
  Cpu_ReleaseTimeslice();
}

// A seek can be asked to cross 65535 tracks, which takes longer than a cycle time can count.
void ScheduleAfterWait(FdcEvent event, uint8_t status, int32_t cycle, int64_t wait) {
  const int32_t delay = g_fastDisk ? kInstantTime : std::min<int64_t>(wait, kNeverDue);
  ScheduleOutcome(event, status, cycle + delay);
}

void CompleteAfter(uint8_t /*command*/, int32_t cycle, int64_t wait) {
  ScheduleAfterWait(FdcEvent::Complete, g_fdcPendingStatus, cycle, wait);
}

void ScheduleMotorOff(uint8_t /*command*/, int32_t cycle, int64_t /*wait*/) {
  Schedule(FdcEvent::MotorOff, cycle + kMotorOffDelay);
}

// The motor stops after nine turns of the disk without a command.
void AwaitMotorOff(int32_t cycle) {
  if (!AwaitsDisk(ScheduleMotorOff, 0, 0)) ScheduleMotorOff(0, cycle, 0);
}

// Starts the motor if the command waits for it, and gives the length of that wait.
int32_t SpinUp(uint8_t command, int32_t cycle) {
  if (g_fdcMotorOn || command & kCommandNoSpinUp) return 0;
  g_fdcMotorOn = true;
  Drive_StartMotor(cycle);
  g_driveSpinUpSample.Play();
  return kSpinUpTime;
}

// --- Moving the head ---

void Fdc_PlayStepNoise(int tracks) {
  if (tracks == 0) return;
  (std::abs(tracks) <= kMaxStepNoiseTracks ? g_driveStepSample : g_driveSeekSample).Play();
}

uint8_t TrackZeroStatus() { return Drive_IsSelected() && g_fdcTrack == 0 ? kStatusTrackZero : 0; }

// The head has no position of its own: it is always where the track register says. The
// controller steps, and counts, whether a drive answers or not.
void MoveHead(uint8_t command, int32_t cycle, int32_t track, int64_t steps, int32_t settleTime,
              uint8_t error = 0) {
  if (Drive_IsSelected()) Fdc_PlayStepNoise(track - g_fdcTrack);
  BecomeBusy(/*movesHead=*/true);
  g_fdcStatus |= TrackZeroStatus();
  if (g_fdcMotorOn && !(command & kCommandNoSpinUp)) g_fdcStatus |= kStatusSpunUp;

  const int64_t stepTime = steps * kFdcStepRates[command & kCommandStepRate];
  const int32_t spinUp = SpinUp(command, cycle);
  const int64_t wait = spinUp + stepTime + settleTime;
  g_fdcTrack = track;
  g_fdcPendingStatus = kStatusReady | TrackZeroStatus() | error;
  if (spinUp > 0 && AwaitsDisk(CompleteAfter, command, wait)) return;
  CompleteAfter(command, cycle, wait);
}

// Stepped out past track 0, the register counts below it; the way back is as long. With no drive
// to signal track 0, the chip steps until its count runs out, and reports a seek error.
void Fdc_CmdRestore(uint8_t command, int32_t cycle) {
  if (!Drive_IsSelected()) {
    return MoveHead(command, cycle, 0, kRestoreStepLimit, kSettleTime, kStatusSeekError);
  }
  MoveHead(command, cycle, 0, std::abs(g_fdcTrack), kSettleTime);
}

void Fdc_CmdSeek(uint8_t command, int32_t cycle) {
  if (g_fdcData != g_fdcTrack) g_fdcStepDirection = g_fdcData > g_fdcTrack;
  MoveHead(command, cycle, g_fdcData, std::abs(g_fdcData - g_fdcTrack), kSettleTime);
}

void Fdc_CmdStep(uint8_t command, int32_t cycle) {
  MoveHead(command, cycle, g_fdcTrack + (g_fdcStepDirection ? 1 : -1), 1, 0);
}

void Fdc_CmdStepIn(uint8_t command, int32_t cycle) {
  g_fdcStepDirection = true;
  Fdc_CmdStep(command, cycle);
}

void Fdc_CmdStepOut(uint8_t command, int32_t cycle) {
  g_fdcStepDirection = false;
  Fdc_CmdStep(command, cycle);
}

// --- Reading ---

bool SectorExists() {
  return Drive_IsSelected() && !g_driveAPath.empty() && !g_diskImage.empty() && g_fdcSector >= 1 &&
         g_fdcSector <= g_diskSectorsPerTrack;
}

// A head beyond either end of the image reads the track at that end.
std::span<const uint8_t, kSectorSize> SectorUnderHead() {
  const int track = std::clamp(g_fdcTrack, 0, g_diskTracks - 1);
  const int side = g_diskSides == 2 && !(g_psgRegs[kPsgPortA] & kPortASideZero) ? 1 : 0;
  const int index = (track * g_diskSides + side) * g_diskSectorsPerTrack + g_fdcSector - 1;
  return std::span(g_diskImage).subspan(index * kSectorSize).first<kSectorSize>();
}

void FailWithRecordNotFound(int32_t cycle, int64_t wait) {
  ScheduleAfterWait(FdcEvent::Complete, kStatusMotorOn | kStatusRecordNotFound, cycle,
                    wait + kRecordNotFoundTime);
}

void AwaitEndOfSector(int32_t cycle, int64_t wait) {
  const FdcEvent event = g_fdcSectorsLeft > 0 ? FdcEvent::NextSector : FdcEvent::Complete;
  ScheduleAfterWait(event, kStatusMotorOn, cycle, wait + kSectorTime);
}

// The search for the sector, after any spin-up and settling.
void ReadFirstSector(uint8_t command, int32_t cycle, int64_t wait) {
  if (AwaitsDisk(ReadFirstSector, command, wait)) return;
  if (!SectorExists()) return FailWithRecordNotFound(cycle, wait);

  const int toEndOfTrack = g_diskSectorsPerTrack - g_fdcSector + 1;
  const int count = command & kCommandMultipleSectors ? toEndOfTrack : 1;
  Dma_StoreSector(SectorUnderHead());
  g_fdcSectorsLeft = std::min(count, g_dmaSectorCount) - 1;
  if (g_fdcSectorsLeft > 0) ++g_fdcSector;
  AwaitEndOfSector(cycle, wait);
}

void Fdc_CmdReadSector(uint8_t command, int32_t cycle) {
  BecomeBusy(/*movesHead=*/false);
  ReadFirstSector(command, cycle,
                  SpinUp(command, cycle) + (command & kCommandSettle ? kSettleTime : 0));
}

void Fdc_ReadNextSector(int32_t cycle) {
  BecomeBusy(/*movesHead=*/false);
  if (AwaitsDisk([](uint8_t, int32_t at, int64_t) { Fdc_ReadNextSector(at); }, 0, 0)) return;
  if (!SectorExists()) return FailWithRecordNotFound(cycle, 0);

  if (g_dmaSectorCount > 0) Dma_StoreSector(SectorUnderHead());
  --g_fdcSectorsLeft;
  ++g_fdcSector;
  AwaitEndOfSector(cycle, 0);
}

// --- Commands that move no data: an image is read only, and holds nothing but its sectors ---

void AnswerPendingStatus(uint8_t /*command*/, int32_t cycle, int64_t /*wait*/) {
  g_fdcStatus = g_fdcPendingStatus;
  g_fdcShowsSensors = false;
  ScheduleOutcome(FdcEvent::Complete, g_fdcPendingStatus, cycle + kInstantTime);
}

// With no drive selected, the chip finds no sector or address mark to work on; in an empty drive
// it looks for one until a disk comes in.
void Answer(uint8_t status, int32_t cycle) {
  BecomeBusy(/*movesHead=*/false);
  if (!Drive_IsSelected()) return FailWithRecordNotFound(cycle, 0);
  g_fdcPendingStatus = status;
  if (!AwaitsDisk(AnswerPendingStatus, 0, 0)) AnswerPendingStatus(0, cycle, 0);
}

// The disk is write protected: the chip takes the command, then refuses it with an interrupt.
void RefuseWrite(int32_t cycle) { Answer(kStatusMotorOn | kStatusWriteProtected, cycle); }

void Fdc_CmdReadAddress(uint8_t /*command*/, int32_t cycle) { Answer(kStatusReady, cycle); }

void Fdc_CmdReadTrack(uint8_t /*command*/, int32_t cycle) {
  Answer(kStatusReady, cycle);
  g_screenMessages.SetText(kFloppyMessageSlot, "FDC READ TRACK");
}

void Fdc_CmdWriteSector(uint8_t /*command*/, int32_t cycle) {
  RefuseWrite(cycle);
  g_screenMessages.SetText(kFloppyMessageSlot, "FDC WRITE SECTOR");
}

void Fdc_CmdWriteTrack(uint8_t /*command*/, int32_t cycle) {
  RefuseWrite(cycle);
  g_screenMessages.SetText(kFloppyMessageSlot, "FDC WRITE TRACK");
}

// Without a condition the command only ends what runs: the interrupt line stays released. The
// next index pulse of a turning disk is taken to come at once; an empty drive gives none.
void Fdc_CmdForceInterrupt(uint8_t command, int32_t cycle) {
  g_fdcShowsSensors = true;
  const bool atIndex = command & kCommandInterruptAtIndex;
  if (command & kCommandInterruptAtOnce || (atIndex && !Drive_IsEmpty())) {
    return ScheduleOutcome(FdcEvent::Complete, kStatusReady, cycle);
  }
  g_fdcStatus = kStatusReady;
  if (!atIndex) return AwaitMotorOff(cycle);
  g_fdcPendingStatus = kStatusReady;
  AwaitsDisk(CompleteAfter, command, 0);
}

// By the high four bits of the command byte.
constexpr std::array<void (*)(uint8_t, int32_t), 16> kFdcCommands = {
    Fdc_CmdRestore,     Fdc_CmdSeek,           Fdc_CmdStep,        Fdc_CmdStep,
    Fdc_CmdStepIn,      Fdc_CmdStepIn,         Fdc_CmdStepOut,     Fdc_CmdStepOut,
    Fdc_CmdReadSector,  Fdc_CmdReadSector,     Fdc_CmdWriteSector, Fdc_CmdWriteSector,
    Fdc_CmdReadAddress, Fdc_CmdForceInterrupt, Fdc_CmdReadTrack,   Fdc_CmdWriteTrack,
};

void CompleteCommand(int32_t now) {
  g_fdcStatus = g_fdcPendingStatus;
  AssertInterruptLine();
  AwaitMotorOff(now);
}

void StopMotor() {
  if (AwaitsDisk(ScheduleMotorOff, 0, 0)) return;  // the disk went out before its ninth turn
  g_fdcState = FdcEvent::None;
  g_fdcMotorOn = false;
  Drive_StopMotor();
  g_fdcStatus = 0;
  g_driveSpinDownSample.Resume();
}

}  // namespace

void Fdc_WriteCommand(uint8_t command, int32_t cycle) {
  ReleaseInterruptLine();
  const auto routine = kFdcCommands[command >> 4];
  if (!(g_fdcStatus & kStatusBusy) || routine == Fdc_CmdForceInterrupt) routine(command, cycle);
}

uint16_t Fdc_Status(int32_t cycle) {
  if (!g_fdcShowsSensors) return g_fdcStatus;
  const uint8_t sensors = (Drive_SeesWriteProtect(cycle) ? kStatusWriteProtected : 0) |
                          (Drive_SeesIndex(cycle) ? kStatusIndex : 0);
  return (g_fdcStatus & ~(kStatusWriteProtected | kStatusIndex)) | sensors;
}

uint16_t Fdc_ReadStatus(int32_t cycle) {
  ReleaseInterruptLine();
  return Fdc_Status(cycle);
}

void Fdc_EndFrame() {
  if (g_fdcState != FdcEvent::None) g_fdcDueTime -= kCyclesPerFrame;
  Drive_EndFrame();
  ResumeOnceDiskTurns(0);  // a disk that came in starts to turn with the new frame
}

bool Fdc_HandleEvent(int32_t now) {
  const FdcEvent event = g_fdcState;
  Dma_PublishTransfer();
  switch (event) {
    case FdcEvent::Complete: CompleteCommand(now); break;
    case FdcEvent::NextSector: Fdc_ReadNextSector(g_fdcDueTime); break;
    case FdcEvent::MotorOff: StopMotor(); break;
    case FdcEvent::None: break;
  }
  return event == FdcEvent::Complete;
}
