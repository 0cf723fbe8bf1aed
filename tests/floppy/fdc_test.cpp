/*
 * Drives the floppy controller through its register page as a program on the machine would, and
 * checks the status, timing, memory and sound that result. Nothing here runs a clock: register
 * writes and reads carry a cycle number, and a command leaves a due time that the tests serve by
 * calling Fdc_HandleEvent themselves. A typical test sets registers, gives a command, takes its
 * length from Finish, and then reads registers and RAM back. Controller, drive, disk image and RAM
 * are globals, so steps within a test build on each other, and the fixture sets a known start.
 */
#include "floppy/fdc.h"

#include <gtest/gtest.h>

#include "floppy/drive.h"

#include <algorithm>

#include "hardware/chip_page.h"
#include "hardware/drive_noise.h"
#include "hardware/memory_block.h"
#include "hardware/mfp.h"
#include "hardware/psg.h"
#include "hardware/sound_mix.h"
#include "status/screen_messages.h"
#include "support/disks.h"
#include "support/guest.h"

namespace {

// DMA modes, by the register that they select.
constexpr uint16_t kCommand = 0x80;
constexpr uint16_t kStatus = 0x80;
constexpr uint16_t kTrack = 0x82;
constexpr uint16_t kSector = 0x84;
constexpr uint16_t kData = 0x86;
constexpr uint16_t kCount = 0x90;

// Set stamps its writes with this cycle, so a due time less kNow is the length of a command. Being
// above 0, it also tells such a length from an absolute time.
constexpr int32_t kNow = 1000;
constexpr uint32_t kBuffer = 0x12340;
constexpr uint32_t kRamSize = 0x80000;

// Starts each test with a four-track disk in drive A, sector 1 and a count of 1 selected and the
// DMA address at kBuffer. Tests that need something else change it afterwards.
class FdcTest : public testing::Test {
 protected:
  FdcTest() {
    Machine_SetRamSize(0);
    g_fastDisk = false;
    // The select lines are active low: with bit 1 clear drive A is selected, and bit 0 set picks
    // side 0. The tests use 0 for side 1 of drive A, 3 for drive B and 7 for no drive.
    g_psgRegs[kPsgPortA] = 1;
    Insert(disk_);
    Set(kSector, 1);
    Set(kCount, 1);
    SetAddress(kBuffer);
  }

  // A failed ASSERT leaves this function before Drive_PowerOn, but does not itself return from the
  // caller. The macro needs a void function, which is why the constructor calls one.
  static void Insert(const TestDisk& disk) {
    g_driveAPath = "disk.dim";
    WriteFile(g_driveAPath, disk.Dim());
    ASSERT_TRUE(Disk_Load(g_driveAPath));
    Drive_PowerOn();
  }

  // The mode goes first, because it decides which register the word written at offset 4 reaches.
  void Set(uint16_t mode, uint16_t value) const {
    page_.SetWord(6, mode);
    page_.SetWord(4, value, kNow);
  }

  // Half a turn after the motor started, away from the index pulse.
  uint16_t Get(uint16_t mode) const {
    // Reading serves no event, so a command that was just given still shows as busy, even if it
    // would be over by then. Reading the status also releases the interrupt line, so a test that
    // checks the line after a command must do so before this call.
    page_.SetWord(6, mode);
    return page_.Word(4, kNow + kRevolution / 2);
  }

  void SetAddress(uint32_t address) const {
    // Goes from the low byte at offset 13 to the high byte at offset 9. For 0x12340 that is 0x40
    // to 13, 0x23 to 11 and 0x01 to 9.
    for (int i = 0; i < 3; ++i) page_.SetByte(13 - 2 * i, address >> 8 * i);
  }

  uint32_t Address() const { return page_.Byte(9) << 16 | page_.Byte(11) << 8 | page_.Byte(13); }

  // Serves the events up to the interrupt, and gives the time that the command took.
  static int32_t Finish() {
    while (g_fdcState == FdcEvent::NextSector) EXPECT_FALSE(Fdc_HandleEvent(g_fdcDueTime + 40));
    // The events between sectors are served 40 cycles late, yet the tests expect exact multiples
    // of the sector time. The controller must therefore count on from the due time and not from
    // the moment of service, or the delays would add up.
    const int32_t end = g_fdcDueTime;
    EXPECT_TRUE(Fdc_HandleEvent(end));
    EXPECT_TRUE(Interrupting());
    return end - kNow;
  }

  int32_t Run(uint8_t command) const {
    Set(kCommand, command);
    return Finish();
  }

  static void EndFrames(int count) {
    for (int i = 0; i < count; ++i) Fdc_EndFrame();
  }

  // The line is active low, so a clear bit means that an interrupt is requested.
  static bool Interrupting() { return !(g_mfpRegs.lines & kGpipFloppy); }
  static void ClearRam() { std::fill_n(g_ramBase, kMaxRamSize, 0); }
  // Looks at the whole kMaxRamSize block, not just the kRamSize bytes that the machine has, so a
  // stray write beyond the fitted RAM shows as well.
  static bool RamIsClear() {
    return std::count(g_ramBase, g_ramBase + kMaxRamSize, 0) == kMaxRamSize;
  }

  const ScratchFolder folder_;
  const HeadlessHost host_;
  const TestDisk disk_{.tracks = 4};
  const ChipPage page_{kFloppyRegisters};
};

TEST_F(FdcTest, MovesTheHead) {
  // The low two bits of a command choose the time per step: 48'000, 96'000, 16'000 or 24'000
  // cycles. Restores and seeks add 120'000 at the end, single steps do not. So 0x1B from track 6
  // to 0 takes 6 * 24'000 + 120'000 = 264'000. In the last row 65'535 steps of 96'000 exceed an
  // int32_t, and kNeverDue is expected instead.
  const struct {
    uint8_t command;
    uint16_t data;
    uint8_t busyStatus;
    const DriveSample* noise;
    int32_t cycles;
    uint8_t status;
    uint16_t track;
  } steps[] = {
      {0x18, 40, 0xC5, &g_driveSeekSample, 40 * 48'000 + 120'000, 0xE0, 40},  // no spin-up
      {0x00, 0, 0xC1, &g_driveSpinUpSample, 9'600'000 + 40 * 48'000 + 120'000, 0xE4, 0},
      {0x11, 5, 0xE5, &g_driveStepSample, 5 * 96'000 + 120'000, 0xE0, 5},
      {0x12, 5, 0xE1, nullptr, 120'000, 0xE0, 5},
      {0x22, 0, 0xE1, &g_driveStepSample, 16'000, 0xE0, 6},  // still inward
      {0x1B, 0, 0xC1, &g_driveSeekSample, 6 * 24'000 + 120'000, 0xE4, 0},
      {0x33, 0, 0xE5, &g_driveStepSample, 24'000, 0xE0, 0xFFFF},  // now outward
      {0x63, 0, 0xE1, &g_driveStepSample, 24'000, 0xE0, 0xFFFE},
      {0x03, 0, 0xE1, &g_driveStepSample, 2 * 24'000 + 120'000, 0xE4, 0},
      {0x43, 0, 0xE5, &g_driveStepSample, 24'000, 0xE0, 1},
      {0x23, 0, 0xE1, &g_driveStepSample, 24'000, 0xE0, 2},
      {0x73, 0, 0xE1, &g_driveStepSample, 24'000, 0xE0, 1},
      {0x63, 0, 0xE1, &g_driveStepSample, 24'000, 0xE4, 0},
      {0x11, 0xFFFF, 0xE5, &g_driveSeekSample, kNeverDue, 0xE0, 0xFFFF},
  };
  // The rows form one journey and cannot be reordered: each starts from the track, direction and
  // motor state that the row before left.
  for (const auto& step : steps) {
    SCOPED_TRACE(&step - steps);
    g_playingDriveSample = nullptr;
    Set(kData, step.data);
    Set(kCommand, step.command);
    Set(kCommand, 0x80);  // ignored while busy
    // The track 0 bit, 0x04, still describes where the head started, since the track changes when
    // the command completes. The seek from 0 to 40 therefore shows 0xC5 while busy and 0xE0
    // afterwards.
    EXPECT_EQ(Get(kStatus), step.busyStatus);
    EXPECT_FALSE(Interrupting());
    EXPECT_EQ(g_playingDriveSample, step.noise);
    EXPECT_EQ(Finish(), step.cycles);
    EXPECT_EQ(Get(kStatus), step.status);
    EXPECT_EQ(Get(kTrack), step.track);
  }
}

TEST_F(FdcTest, MotorStopsAfterNineIdleTurns) {
  const int32_t end = kNow + Run(0x80);
  // A turn lasts 1'600'000 cycles, and nine of them make 14'400'000. The stop is an event like the
  // others, but it raises no interrupt, so Fdc_HandleEvent returns false for it.
  EXPECT_EQ(g_fdcDueTime, end + 14'400'000);
  EXPECT_FALSE(Fdc_HandleEvent(g_fdcDueTime));
  EXPECT_EQ(Get(kStatus), 0);
  EXPECT_EQ(g_fdcState, FdcEvent::None);
  EXPECT_EQ(g_playingDriveSample, &g_driveSpinDownSample);
  // With the motor at rest again, the next read pays for six turns of spin-up, 9'600'000 cycles,
  // before its one sector of 160'000.
  EXPECT_EQ(Run(0x80), 9'600'000 + 160'000);
}

TEST_F(FdcTest, FastDiskTakesNoTimeYetSpinsUp) {
  g_fastDisk = true;
  g_playingDriveSample = nullptr;
  Set(kData, 40);
  EXPECT_EQ(Run(0x10), 1024);
  EXPECT_EQ(g_playingDriveSample, &g_driveSpinUpSample);
  Set(kCount, 9);
  // Each sector costs 1024 cycles, and the settling time that bit 0x04 of the command asks for in
  // real time adds nothing. The head stands at track 40 of a four-track disk, so the data comes
  // from track 3.
  EXPECT_EQ(Run(0x9C), 9 * 1024);
  EXPECT_EQ(PeekBytes(kBuffer, 9 * kSectorSize), disk_.Sectors(3, 0, 1, 9));
  // The nine sectors left the sector register at 10, which the track does not have, so this read
  // ends with record not found, and in 1024 cycles too.
  EXPECT_EQ(Run(0x80), 1024);
  EXPECT_EQ(Get(kStatus), 0x90);
}

TEST_F(FdcTest, RegistersKeepTheirWidths) {
  // Steps outward from track 0 to -1, which reads as 0xFFFF. The write of 0x1205 then replaces the
  // low byte alone, hence 0xFF05. The sector register keeps 8 bits, data and count all 16.
  Run(0x68);
  Set(kTrack, 0x1205);
  Set(kSector, 0x1206);
  Set(kData, 0x1207);
  Set(kCount | kData, 0x1208);
  EXPECT_EQ(Get(kTrack), 0xFF05);
  EXPECT_EQ(Get(kSector), 0x0006);
  EXPECT_EQ(Get(kData), 0x1207);
  EXPECT_EQ(Get(kCount), 0x1208);

  // The word at offset 8 carries the high address byte in its low half: 0x34 replaces 0x01 of
  // 0x012340, and the unused half reads as 0xFF.
  page_.SetWord(8, 0x1234);
  EXPECT_EQ(page_.Word(8), 0xFF34);
  EXPECT_EQ(Address(), 0x342340u);
}

TEST_F(FdcTest, ReadsAsManySectorsAsTrackAndCountAllow) {
  // A single read, 0x88, moves one sector whatever the count, even 0. A multiple read, 0x98, stops
  // at the count or at the end of the track: from sector 3 with a count of 10 it moves sectors 3
  // to 9, seven in all. The sector register stays at 3 after one sector, and otherwise moves on by
  // the number read.
  const struct {
    uint8_t command;
    int count;
    int sectors;
    int sectorAfter;
  } cases[] = {
      {0x88, 5, 1, 3}, {0x88, 0, 1, 3}, {0x98, 1, 1, 3}, {0x98, 2, 2, 5}, {0x98, 10, 7, 10}};
  for (const auto& [command, count, sectors, sectorAfter] : cases) {
    SCOPED_TRACE(count);
    ClearRam();
    SetAddress(kBuffer);
    Set(kSector, 3);
    Set(kCount, count);
    Set(kCommand, command);
    EXPECT_EQ(Address(), kBuffer);
    EXPECT_EQ(Finish(), sectors * 160'000);
    EXPECT_EQ(PeekBytes(kBuffer, sectors * kSectorSize), disk_.Sectors(0, 0, 3, sectors));
    EXPECT_EQ(Address(), kBuffer + sectors * kSectorSize);
    EXPECT_EQ(Get(kSector), sectorAfter);
  }
}

TEST_F(FdcTest, ReadsTheNearestTrackAndSideThatExist) {
  g_psgRegs[kPsgPortA] = 0;
  // Takes the head to track -1, and the read that follows must fall back to track 0.
  Run(0x68);
  Run(0x88);
  EXPECT_EQ(PeekBytes(kBuffer, kSectorSize), disk_.Sectors(0, 1, 1));

  const TestDisk oneSided{.tracks = 3, .sides = 1};
  Insert(oneSided);
  Set(kData, 90);
  Run(0x18);
  Run(0x88);
  // Track 90 falls back to track 2, the last, and side 1 to side 0. The data lies one sector
  // further on because the DMA address was not set again after the first read.
  EXPECT_EQ(PeekBytes(kBuffer + kSectorSize, kSectorSize), oneSided.Sectors(2, 0, 1));
}

TEST_F(FdcTest, RecordNotFound) {
  const auto expectNotFound = [this](int sector) {
    Set(kSector, sector);
    // 120'000 cycles of settling, then a search of four turns, 4 * 1'600'000.
    EXPECT_EQ(Run(0x8C), 120'000 + 6'400'000);
    EXPECT_EQ(Get(kStatus), 0x90);
    EXPECT_TRUE(RamIsClear());
  };
  expectNotFound(0);
  expectNotFound(10);
  // A path without an image stands for a disk that is in the drive but could not be read. It still
  // turns, so the search gives up, unlike one in an empty drive.
  g_driveAPath = "damaged.st";
  Disk_Free();
  expectNotFound(1);
}

// An empty drive gives no index pulses, so the motor never spins up, a search never gives up and
// the motor never stops: only a force interrupt ends the command, and an interrupt comes only
// when it is asked for at once.
TEST_F(FdcTest, AnEmptyDriveEndsNothingThatCountsTurns) {
  Drive_Eject();
  const struct {
    uint8_t command;
    uint16_t busyStatus;
    uint8_t forceInterrupt;
    bool interrupts;
  } cases[] = {{0x03, 0xC5, 0xD0, false},  // a restore that spins the motor up
               {0x80, 0x81, 0xD8, true},   // a read, with the motor running
               {0x9C, 0x81, 0xD4, false},  // ended to interrupt at an index pulse
               {0xC0, 0x81, 0xD0, false}, {0xA0, 0x81, 0xD0, false},
               {0xE0, 0x81, 0xD8, true},  {0xF0, 0x81, 0xD0, false}};
  for (const auto& [command, busyStatus, forceInterrupt, interrupts] : cases) {
    SCOPED_TRACE(command);
    Set(kCommand, command);
    EndFrames(500);
    EXPECT_EQ(g_fdcState, FdcEvent::None);
    EXPECT_FALSE(Interrupting());
    EXPECT_EQ(Get(kStatus), busyStatus);

    Set(kCommand, forceInterrupt);
    // A forced interrupt that is wanted at once arrives through an event of its own. The other
    // rows have no event to serve.
    if (g_fdcState == FdcEvent::Complete) {
      EXPECT_TRUE(Fdc_HandleEvent(g_fdcDueTime));
    }
    EXPECT_EQ(g_fdcState, FdcEvent::None) << "nor does the motor stop";
    EXPECT_EQ(Interrupting(), interrupts);
    EndFrames(500);
    // This status lacks the track 0 bit even though the head stands at track 0.
    EXPECT_EQ(Get(kStatus), 0xE0);
  }
  EXPECT_EQ(Address(), kBuffer);
}

// The index pulses start once a disk comes in, and a waiting command goes on as if it had been
// given then, at the start of the frame after the insert.
TEST_F(FdcTest, AWaitingCommandGoesOnOnceADiskComesIn) {
  const struct {
    const char* what;
    uint8_t command;
    int32_t cycles;
    uint16_t status;  // half a second later, once the disk has slid past the sensor
  } cases[] = {{"read from rest", 0x80, 9'600'000 + 160'000, 0x80},
               {"read", 0x88, 160'000, 0x80},
               {"restore from rest", 0x03, 9'600'000 + 120'000, 0xE4},
               {"write", 0xA0, 1024, 0xC0},
               {"force interrupt at an index pulse", 0xD4, 0, 0xE0}};
  for (const auto& [what, command, cycles, status] : cases) {
    SCOPED_TRACE(what);
    Drive_Eject();
    Set(kCommand, command);
    EndFrames(3);
    EXPECT_EQ(g_fdcState, FdcEvent::None);
    EXPECT_TRUE(Drive_Insert("disk.dim"));
    EndFrames(1);
    // The command restarts at cycle 0 of the new frame and not at kNow. Adding kNow back turns the
    // result of Finish into the due time itself, which then equals the command's length.
    EXPECT_EQ(Finish() + kNow, cycles);
    EndFrames(30);
    EXPECT_EQ(Get(kStatus), status);
    // Each round must end with the motor at rest, or the next row that starts from rest would find
    // it running and skip the spin-up.
    EXPECT_FALSE(Fdc_HandleEvent(g_fdcDueTime));  // the motor stops
    EXPECT_EQ(g_fdcState, FdcEvent::None);
  }
  EXPECT_EQ(PeekBytes(kBuffer, kSectorSize), disk_.Sectors(0, 0, 1));
  EXPECT_EQ(PeekBytes(kBuffer + kSectorSize, kSectorSize), disk_.Sectors(0, 0, 1));

  // Out between two sectors of a read, and in again.
  ClearRam();
  SetAddress(kBuffer);
  Set(kCount, 9);
  Set(kCommand, 0x98);
  Drive_Eject();
  EXPECT_FALSE(Fdc_HandleEvent(g_fdcDueTime));
  EndFrames(3);
  EXPECT_EQ(g_fdcState, FdcEvent::None);
  EXPECT_TRUE(Drive_Insert("disk.dim"));
  EndFrames(1);
  // One of the nine sectors was served before the drive stood empty, so eight remain when the read
  // goes on.
  EXPECT_EQ(Finish() + kNow, 8 * 160'000);
  EXPECT_EQ(PeekBytes(kBuffer, 9 * kSectorSize), disk_.Sectors(0, 0, 1, 9));
}

// A transfer to address 2 skips the bytes below 8 but still counts them: byte 6 of the sector
// lands at address 8, and the address ends at 2 + 512 = 514. One that starts 0x100 below the end
// of RAM writes 256 bytes, and its address stops at kRamSize. The command itself ends normally in
// every row, with status 0x80.
TEST_F(FdcTest, DmaStaysInsideWritableRam) {
  const struct {
    uint16_t mode;
    uint32_t address;
    uint32_t start;  // of what is written
    uint32_t end;
  } cases[] = {
      {kCommand, 2, 8, 514},
      {kCommand, kRamSize - 0x100, kRamSize - 0x100, kRamSize},
      {kCommand, kRamSize, kRamSize, kRamSize},
      {kCommand, 0x3FFFF0, 0x3FFFF0, 0x3FFFF0},
      {kCommand | 0x040, kBuffer, kBuffer, kBuffer},  // disabled
      {kCommand | 0x100, kBuffer, kBuffer, kBuffer},  // set to write
  };
  const Bytes sector = disk_.Sectors(0, 0, 1);
  for (const auto& [mode, address, start, end] : cases) {
    SCOPED_TRACE(address);
    SetAddress(address);
    Set(mode, 0x88);
    Finish();
    EXPECT_EQ(Get(kStatus), 0x80);
    EXPECT_EQ(Address(), end);
    // The expected bytes are cut from the sector by the same offset, so that skipped bytes do not
    // shift the rest. Where start equals end, both sides are empty.
    EXPECT_EQ(PeekBytes(start, end - start),
              Bytes(&sector[start - address], sector.data() + (end - address)));
    std::fill(g_ramBase + start, g_ramBase + end, 0);
    EXPECT_TRUE(RamIsClear());
  }
}

TEST_F(FdcTest, ReadingTheStatusReleasesTheLine) {
  Run(0x80);
  page_.SetWord(6, 0x88);  // the same register, of the hard disk
  page_.Word(4);
  EXPECT_TRUE(Interrupting()) << "the floppy controller does not see that read";
  EXPECT_EQ(Get(kStatus), 0x80);
  EXPECT_FALSE(Interrupting());
  EXPECT_EQ(Get(kStatus), 0x80) << "and its status stays";
}

TEST_F(FdcTest, AddressWrittenDuringAReadStands) {
  Set(kCommand, 0x88);
  SetAddress(0x4000);
  Finish();
  // Completion must not store an address worked out from the start of the read, which would give
  // 0x12340 + 0x200 = 0x12540 here.
  EXPECT_EQ(Address(), 0x4000u);
}

TEST_F(FdcTest, CommandsThatMoveNoData) {
  const struct {
    uint8_t command;
    uint8_t status;
    const char* notice;
  } cases[] = {{0xA0, 0xC0, "FDC WRITE SECTOR"},
               {0xC0, 0xA0, ""},
               {0xE0, 0xA0, "FDC READ TRACK"},
               {0xB8, 0xC0, "FDC WRITE SECTOR"},
               {0xF0, 0xC0, "FDC WRITE TRACK"}};
  g_screenMessages.Add("", kNoExpiry, /*blink=*/false);
  const Bytes image = g_diskImage;
  for (const auto& [command, status, notice] : cases) {
    SCOPED_TRACE(command);
    // Cleared for each command, so that 0xC0, which gives no notice, is not judged by the text
    // that 0xA0 left.
    g_screenMessages.SetText(kFloppyMessageSlot, "");
    Set(kCommand, command);
    EXPECT_FALSE(Interrupting()) << "a new command releases the line";
    EXPECT_EQ(Get(kStatus), status);
    EXPECT_EQ(Finish(), 1024);
    EXPECT_EQ(Get(kStatus), status);
    EXPECT_EQ(g_screenMessages.Text(kFloppyMessageSlot), notice);
  }
  EXPECT_TRUE(RamIsClear());
  EXPECT_EQ(g_diskImage, image);
}

TEST_F(FdcTest, ForceInterruptEndsARead) {
  Set(kCount, 9);
  for (const uint8_t command : {0xD4, 0xD8}) {
    Set(kCommand, 0x98);
    EXPECT_EQ(Run(command), 0);
    EXPECT_EQ(Get(kStatus), 0xE0);
  }

  Set(kCommand, 0x98);
  Set(kCommand, 0xD0);
  EXPECT_FALSE(Interrupting());
  EXPECT_EQ(Get(kStatus), 0xE0);
  // 0xD0 ends the read without an interrupt, and the event that remains is the motor stop, nine
  // turns later.
  EXPECT_EQ(g_fdcDueTime, kNow + 14'400'000);
  EXPECT_FALSE(Fdc_HandleEvent(g_fdcDueTime));
}

// The sanitizers fail this on any copy from outside the image or into memory past the RAM.
TEST_F(FdcTest, NoRegisterValueReachesPastImageOrRam) {
  const Bytes image = g_diskImage;
  ClearRam();
  Set(kCount, 0xFFFF);
  for (int command = 0; command < 0x100; ++command) {
    for (const int32_t track : {-100'000, 3, 100'000}) {
      for (const uint8_t sector : {0, 9, 0xFF}) {
        for (const uint32_t address : {0u, kRamSize - 1, 0xFFFFFFu}) {
          // Set directly, since the values go far beyond what the track register can be given.
          // Track 3 and sector 9 are the last that exist, and the others lie outside on either
          // side.
          g_fdcTrack = track;
          Set(kSector, sector);
          SetAddress(address);
          Set(kCommand, command);
          while (g_fdcState != FdcEvent::None) Fdc_HandleEvent(g_fdcDueTime);
        }
      }
    }
  }
  EXPECT_EQ(g_diskImage, image);
  EXPECT_EQ(PeekBytes(kRamSize, kMaxRamSize - kRamSize), Bytes(kMaxRamSize - kRamSize));
}

// Drive B is not connected: nothing answers for it, nor with no drive selected.
TEST_F(FdcTest, NothingAnswersWithoutDriveA) {
  const struct {
    uint8_t command;
    int32_t cycles;
    // A restore gives up after 255 steps when no track 0 signal comes: 255 * 24'000 + 120'000 =
    // 6'240'000 cycles. Reads and writes search for four turns.
    uint16_t status;
  } cases[] = {{0x0B, 255 * 24'000 + 120'000, 0xB0},  // a seek error, and no track 0
               {0x88, 6'400'000, 0x90},
               {0xA8, 6'400'000, 0x90},
               {0xC0, 6'400'000, 0x90},
               {0xF0, 6'400'000, 0x90}};
  for (const uint8_t portA : {0x03, 0x07}) {
    g_psgRegs[kPsgPortA] = portA;
    for (const auto& [command, cycles, status] : cases) {
      SCOPED_TRACE(command);
      g_playingDriveSample = nullptr;
      EXPECT_EQ(Run(command), cycles);
      EXPECT_EQ(Get(kStatus), status);
      EXPECT_EQ(g_playingDriveSample, nullptr) << "drive A stays silent";
      EXPECT_EQ(Address(), kBuffer);
    }
  }
}

// Light passes an empty drive and a protected disk's hole, but not the body of a disk that slides
// in or out.
TEST_F(FdcTest, ADiskCoversTheWriteProtectSensorForHalfASecond) {
  const auto writeProtected = [this](int32_t cycle) {
    page_.SetWord(6, kStatus);
    return (page_.Word(4, cycle) & 0x40) != 0;
  };
  Run(0x0B);  // the status shows the sensors from now on
  EXPECT_TRUE(writeProtected(kNow));
  Disk_Free();
  const std::pair<const char*, void (*)()> changes[] = {
      {"eject", Drive_Eject},
      {"insert", [] { EXPECT_TRUE(Drive_Insert("disk.dim")); }},
      {"insert in place of a disk", [] { EXPECT_TRUE(Drive_Insert("disk.dim")); }},
  };
  int32_t cycle = kNow;
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    // The drive functions take no time, so the half second counts from the first status read after
    // the change, here 10'000'000 cycles on. It lasts 4'000'000 cycles, checked to the cycle at
    // its end.
    cycle += 10'000'000;
    EXPECT_FALSE(writeProtected(cycle));
    EXPECT_FALSE(writeProtected(cycle + 3'999'999));
    EXPECT_TRUE(writeProtected(cycle + 4'000'000));
  }
  EXPECT_FALSE(Drive_Insert("missing.st"));
  EXPECT_TRUE(writeProtected(cycle + 4'000'000)) << "a disk that did not load";
  g_psgRegs[kPsgPortA] = 0x03;
  EXPECT_FALSE(writeProtected(cycle + 4'000'000)) << "drive B drives no sensor line";
}

TEST_F(FdcTest, AbsentHardDiskGivesZeros) {
  const struct {
    uint16_t mode;
    uint32_t address;
    uint16_t count;
    uint32_t cleared;
  } cases[] = {{0x88, kBuffer, 2, 1024}, {0x00, kRamSize - 6, 0xFFFF, 6}, {0x88, 0xFFFFFE, 1, 0}};
  for (const auto& [mode, address, count, cleared] : cases) {
    // Filled with ones so that each cleared byte can be counted. The total covers all memory, so a
    // zero outside the expected range would show too. Two sectors clear 1024 bytes, while a count
    // of 0xFFFF from 6 bytes below the end of RAM clears just those 6.
    std::fill_n(g_ramBase, kMaxRamSize, 1);
    SetAddress(address);
    Set(kCount, count);
    Set(mode, 0x80);
    EXPECT_EQ(std::count(g_ramBase, g_ramBase + kMaxRamSize, 0), cleared);
    EXPECT_EQ(PeekBytes(address, cleared), Bytes(cleared));
    // The floppy controller must not take the 0x80 for a read command of its own.
    EXPECT_EQ(g_fdcState, FdcEvent::None);
  }
}

}  // namespace
