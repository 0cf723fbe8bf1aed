#include <gmock/gmock.h>

#include <algorithm>

#include "common/byte_order.h"
#include "floppy/drive.h"
#include "floppy/fdc.h"
#include "hardware/memory_block.h"
#include "hardware/mfp.h"
#include "hardware/sound_mix.h"
#include "hardware/timing.h"
#include "support/disks.h"
#include "support/guest.h"

namespace {

constexpr uint32_t kBuffer = 0x20000;

// Real time or fast; woken by the interrupt, or watching the line with the channel off.
class FloppyGuestTest : public testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(FloppyGuestTest, SeeksAndReadsBothSidesButCannotWrite) {
  const ScratchFolder folder;
  const TestDisk disk;
  WriteFile("disk.msa", disk.Msa());
  ZipFiles("set.zip", "disk.msa");
  g_driveAPath = "set.zip/disk.msa";
  ASSERT_TRUE(Disk_Load(g_driveAPath));
  const auto [fast, polled] = GetParam();
  g_fastDisk = fast;
  g_ymSoundEnabled = false;
  Guest guest("floppy");
  PokeLong(kGuestArguments, polled);
  guest.RunUntilDone(120);
  EXPECT_FALSE(g_mfpRegs.pending & ChannelBit(MfpChannel::Floppy)) << "left pending";

  // A fast disk ends its head movements while the index pulse that began with the motor lasts.
  const struct {
    int cycles;
    int fastCycles;
    uint32_t status;
    uint32_t fastStatus;
    uint32_t sectorsSoFar;
  } commands[] = {
      {9'600'000 + 20 * 24'000 + 120'000, 1024, 0xE0, 0xE2, 0},
      {160'000, 1024, 0x80, 0x80, 1},
      {24'000, 1024, 0xE0, 0xE2, 1},
      {120'000 + 7 * 160'000, 7 * 1024, 0x80, 0x80, 8},
      {6'400'000, 1024, 0x90, 0x90, 8},
      {1024, 1024, 0xC0, 0xC0, 8},
  };
  uint32_t log = kGuestResults;
  for (const auto& [cycles, fastCycles, status, fastStatus, sectorsSoFar] : commands) {
    SCOPED_TRACE((log - kGuestResults) / 12);
    EXPECT_NEAR(PeekLong(log), (g_fastDisk ? fastCycles : cycles) / double{kCyclesPerLine}, 1.5);
    EXPECT_EQ(PeekLong(log + 4), g_fastDisk ? fastStatus : status);
    EXPECT_EQ(PeekLong(log + 8), kBuffer + sectorsSoFar * kSectorSize);
    log += 12;
  }
  EXPECT_EQ(PeekBytes(kBuffer, kSectorSize), disk.Sectors(20, 0, 4));
  EXPECT_EQ(PeekBytes(kBuffer + kSectorSize, 7 * kSectorSize), disk.Sectors(21, 1, 3, 7));

  // The motor runs on for 1.8 seconds, and takes 0.3 more to fall silent.
  guest.RunFrames(88);
  EXPECT_EQ(g_fdcStatus, 0xC0);
  EXPECT_EQ(std::ranges::max(guest.samples()) > 0, !g_fastDisk);
  guest.RunFrames(2);
  EXPECT_EQ(g_fdcStatus, 0);
  guest.RunFrames(17);
  EXPECT_LT(std::ranges::max(guest.samples()), 16);  // what the output's capacitor still lets go
  EXPECT_EQ(std::ranges::max(guest.sound()) > 5000, !g_fastDisk);
}

INSTANTIATE_TEST_SUITE_P(RealTimeAndFast, FloppyGuestTest,
                         testing::Combine(testing::Bool(), testing::Bool()));

// A system polls the line that the floppy and the hard disks share. With nothing on the hard-disk
// bus, only the floppy controller pulls it, and only until its status is read.
TEST(FloppyLineGuest, FloppyHoldsTheLineUntilItsStatusIsRead) {
  constexpr uint32_t kTimedOut = 0xFFFFFFFF;
  const struct {
    const char* what;
    uint32_t value;
  } log[] = {{"a hard disk at power-on", kTimedOut}, {"GPIP at the end of a command", 0xDF},
             {"GPIP a while later", 0xDF},           {"the status", 0xE4},
             {"GPIP once the status is read", 0xFF}, {"a hard disk then", kTimedOut}};
  Guest guest("disk_line");
  guest.RunUntilDone();
  for (size_t i = 0; i < std::size(log); ++i) {
    EXPECT_EQ(PeekLong(kGuestResults + 4 * i), log[i].value) << log[i].what;
  }
}

// An empty drive turns out no index pulses, so the controller never ends a read from it: the
// system's own time-out does, longer when the motor has to start.
TEST(EmptyDriveGuest, AReadWaitsUntilTheSystemGivesUp) {
  Guest guest("empty_drive_read");
  guest.RunUntilDone(250);
  const struct {
    const char* what;
    uint32_t frames, status, statusAfterForceInterrupt, interrupts;
  } reads[] = {{"from rest", 150, 0x81, 0xE0, 0}, {"with the motor running", 75, 0x81, 0xE0, 0}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(reads[i].what);
    EXPECT_EQ(PeekLong(kGuestResults + 16 * i), reads[i].frames);
    EXPECT_EQ(PeekLong(kGuestResults + 16 * i + 4), reads[i].status);
    EXPECT_EQ(PeekLong(kGuestResults + 16 * i + 8), reads[i].statusAfterForceInterrupt);
    EXPECT_EQ(PeekLong(kGuestResults + 16 * i + 12), reads[i].interrupts);
  }
}

// A system finds drive A at boot by a restore that does not wait for the motor, so it finds an
// empty one too. The motor then runs until a disk comes in, and stops nine turns after that.
TEST(EmptyDriveGuest, RestoreFindsTrackZeroAndTheMotorRunsUntilADiskComesIn) {
  const ScratchFolder folder;
  WriteFile("disk.st", TestDisk().St());
  Guest guest("empty_drive_restore");
  guest.RunFrames(200);
  EXPECT_EQ(PeekWord(kGuestDone), 0) << "the motor stopped with no disk";
  ASSERT_TRUE(Drive_Insert("disk.st"));
  guest.RunUntilDone(120);
  EXPECT_EQ(PeekLong(kGuestResults), 0xE4u) << "track 0, and light through the empty drive";
  EXPECT_EQ(PeekLong(kGuestResults + 4), 0u);
  EXPECT_NEAR(PeekLong(kGuestResults + 8), 200 + 90, 1);
}

// Guests that find drive A's disk already in when they start.
class DriveGuestTest : public testing::Test {
 protected:
  explicit DriveGuestTest(const Bytes& image = TestDisk().St()) {
    WriteFile("disk.st", image);
    EXPECT_TRUE(Drive_Insert("disk.st"));
  }

  static uint32_t Result(int index) { return PeekLong(kGuestResults + 4 * index); }

  const ScratchFolder folder_;
};

Bytes WithBlankBootSector(Bytes image) {
  std::fill_n(image.begin(), kSectorSize, 0);
  return image;
}

class DiskKnownBySizeTest : public DriveGuestTest {
 protected:
  DiskKnownBySizeTest() : DriveGuestTest(WithBlankBootSector(TestDisk().St())) {}
};

TEST_F(DiskKnownBySizeTest, ReadsTheLastSectorOfEightyTracksOfNine) {
  Guest guest("far_sector");
  guest.RunUntilDone();
  EXPECT_EQ(Result(0), 0x80u);
  EXPECT_EQ(PeekBytes(kBuffer, kSectorSize), TestDisk().Sectors(79, 1, 9));
}

// A one-drive machine: nothing answers for drive B, or with no drive selected.
TEST_F(DriveGuestTest, SystemCountsOneDrive) {
  Guest guest("drive_count");
  guest.RunUntilDone(250);
  EXPECT_EQ(Result(0), 0xE4u) << "drive A: track 0, write protected";
  EXPECT_EQ(Result(1), 0xB0u) << "drive B: a seek error";
  EXPECT_EQ(Result(2), 0xB0u) << "no drive";
  EXPECT_EQ(Result(3), 1u) << "drives found";
  EXPECT_EQ(Result(4), 0x90u) << "a read from drive B";
  EXPECT_EQ(g_fdcTrack, 0);
}

TEST_F(DriveGuestTest, IndexPulsesFiveTimesASecondWhileTheMotorRuns) {
  constexpr double kLinesPerTurn = kRevolution / double{kCyclesPerLine};
  Guest guest("index_pulses");
  guest.RunUntilDone(150);
  EXPECT_THAT(Result(0), testing::AllOf(testing::Ge(2u), testing::Le(3u))) << "from drive A";
  EXPECT_EQ(Result(1), 0u) << "from drive B";
  EXPECT_NEAR(Result(4) - Result(2), kLinesPerTurn, 2);
  EXPECT_THAT(Result(3) - Result(2), testing::AllOf(testing::Ge(16u), testing::Le(80u)))
      << "a few milliseconds, in lines of 64 us";
}

TEST_F(DriveGuestTest, ForceInterruptInterruptsOnlyWhenAskedTo) {
  Guest guest("force_interrupt");
  guest.RunUntilDone();
  const struct {
    const char* what;
    uint32_t interrupts, line, status;
  } cases[] = {{"0xD0 while idle", 0, 0x20, 0xE0},
               {"0xD0 during a read", 0, 0x20, 0xE0},
               {"0xD8", 1, 0, 0xE0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Result(3 * i), cases[i].interrupts) << cases[i].what;
    EXPECT_EQ(Result(3 * i + 1), cases[i].line) << cases[i].what;
    EXPECT_EQ(Result(3 * i + 2), cases[i].status) << cases[i].what;
  }
}

TEST_F(DriveGuestTest, DmaCountsItsSectorsDown) {
  Guest guest("dma_status");
  guest.RunUntilDone();
  const struct {
    const char* what;
    uint32_t value;
  } log[] = {{"the status with a count of 0", 0xFFF9},
             {"with a count of 1", 0xFFFB},
             {"during a read", 0xFFFB},
             {"after it", 0xFFF9},
             {"the count then", 0},
             {"the count after three of five", 2},
             {"the status then", 0xFFFB}};
  for (int i = 0; i < std::ssize(log); ++i) EXPECT_EQ(Result(i), log[i].value) << log[i].what;
}

// The drive's write-protect sensor, covered while a disk slides past it, tells a system that
// watches it that the disk may have changed.
TEST(DiskChangeGuest, SeesEachSwapAndReadsTheNewBootSector) {
  const ScratchFolder folder;
  const TestDisk first;
  const TestDisk second{.sectorsPerTrack = 10};
  WriteFile("first.st", first.St());
  WriteFile("second.st", second.St());
  RunCommand(R"(printf '30 disk second.st\n80 eject\n' > script)");
  RunCommand("'" ORVEL_RUN_MACHINE "' --rom '" + GuestRomPath("disk_change").string() +
             "' --disk first.st --input script --frames 200 --ram-out ram");

  const Bytes ram = ReadFile("ram");
  ASSERT_EQ(ram.size(), kMaxRamSize);
  const auto result = [&ram](int index) { return ReadBe32(ram, kGuestResults + 4 * index); };
  EXPECT_THAT(result(0), testing::AllOf(testing::Ge(30u), testing::Le(32u))) << "disk in";
  EXPECT_NEAR(result(1) - result(0), 25, 1) << "half a second later";
  EXPECT_THAT(result(2), testing::AllOf(testing::Ge(80u), testing::Le(82u))) << "disk out";
  EXPECT_NEAR(result(3) - result(2), 25, 1);
  EXPECT_EQ(result(4), 0x80u);
  EXPECT_EQ(result(5), 0x80u);
  EXPECT_EQ(result(6), 0x81u) << "no disk: still busy when given up";
  const auto sector = [&ram](int index) {
    return Bytes(&ram[kBuffer + index * kSectorSize], &ram[kBuffer + (index + 1) * kSectorSize]);
  };
  EXPECT_EQ(sector(0), first.Sectors(0, 0, 1));
  EXPECT_EQ(sector(1), second.Sectors(0, 0, 1));
}

}  // namespace
