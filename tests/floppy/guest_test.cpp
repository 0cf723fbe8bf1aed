#include <gmock/gmock.h>

#include <algorithm>

#include "floppy/fdc.h"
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

  const struct {
    int cycles;
    int fastCycles;
    uint32_t status;
    uint32_t sectorsSoFar;
  } commands[] = {
      {9'600'000 + 20 * 24'000 + 120'000, 1024, 0xA0, 0},
      {160'000, 1024, 0x80, 1},
      {24'000, 1024, 0xA0, 1},
      {120'000 + 7 * 160'000, 7 * 1024, 0x80, 8},
      {6'400'000, 1024, 0x90, 8},
      {1024, 1024, 0xC0, 8},
  };
  uint32_t log = kGuestResults;
  for (const auto& [cycles, fastCycles, status, sectorsSoFar] : commands) {
    SCOPED_TRACE((log - kGuestResults) / 12);
    EXPECT_NEAR(PeekLong(log), (g_fastDisk ? fastCycles : cycles) / double{kCyclesPerLine}, 1.5);
    EXPECT_EQ(PeekLong(log + 4), status);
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
             {"GPIP a while later", 0xDF},           {"the status", 0xA4},
             {"GPIP once the status is read", 0xFF}, {"a hard disk then", kTimedOut}};
  Guest guest("disk_line");
  guest.RunUntilDone();
  for (size_t i = 0; i < std::size(log); ++i) {
    EXPECT_EQ(PeekLong(kGuestResults + 4 * i), log[i].value) << log[i].what;
  }
}

}  // namespace
