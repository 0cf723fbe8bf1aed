// All that an operating system leans on while it starts, in the order in which it does.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <tuple>
#include <vector>

#include "floppy/disk_image.h"
#include "machine/tos.h"
#include "support/disks.h"
#include "support/guest.h"

namespace {

using namespace std::chrono;

// Where boot.s puts things.
constexpr uint32_t kStack = 0x70000;
constexpr uint32_t kReceived = 0x1000;
constexpr uint32_t kFloppyBuffer = 0x2000;
constexpr uint32_t kHardDiskBuffer = 0x3000;

// Which accesses fault, a hex digit each: reads of a byte, a word and a long, then such writes.
constexpr uint32_t kAll = 0x111111, kReads = 0x111000, kWrites = 0x000111, kLongs = 0x001001;

struct Probe {
  uint32_t address;
  uint32_t faults;
};

// An STF with a 192 KB system, or an STE with a 256 KB one; and an index of the RAM's size.
class BootTest : public testing::TestWithParam<std::tuple<uint32_t, uint32_t>> {
 protected:
  std::string WriteRom() const {
    Bytes rom = ReadFile(GuestRomPath("boot"));
    rom.resize(romSize_);
    rom[5] = rom[kTosBaseAddressOffset + 1] = romBase_ >> 16;  // the reset PC moves with the base
    WriteFile("tos", rom);
    return std::filesystem::absolute("tos");
  }

  void ExpectLogged(const char* what, uint32_t value) {
    EXPECT_EQ(PeekLong(log_), value) << what << ", at " << std::hex << log_;
    log_ += 4;
  }

  const ScratchFolder folder_;
  const bool ste_ = std::get<0>(GetParam()) == kMachineSte;
  const uint32_t ramIndex_ = std::get<1>(GetParam());
  const uint32_t romBase_ = ste_ ? 0xE00000 : 0xFC0000;
  const uint32_t romSize_ = ste_ ? 0x40000 : 0x30000;
  uint32_t log_ = kGuestResults;
};

TEST_P(BootTest, SystemFindsItsHardwareAndReadsItsDisk) {
  const TestDisk disk;
  g_driveAPath = "disk.st";
  WriteFile(g_driveAPath, disk.St());
  ASSERT_TRUE(Disk_Load(g_driveAPath));

  g_ramSizeIndex = ramIndex_;
  Guest guest(WriteRom(), std::get<0>(GetParam()));
  guest.input().SetTime(local_days{2026y / December / 21} + 4h + 58min + 18s);
  PokeBytes(kHardDiskBuffer, Bytes(kSectorSize, 0xFF));
  const std::vector<Probe> probes = {
      {0x400000, kAll},
      {ste_ ? 0xFC0000u : 0xE00000u, kAll},
      {romBase_, kWrites},
      {romBase_ + romSize_ - 2, kWrites | kLongs},
      {0xFA0000, kWrites},
      {0xFFFF8006, 0},
      {0xFFFF8900, ste_ ? 0 : kAll},
      {0xFFFF8A00, ste_ ? 0 : kAll},
      {0xFFFF8282, kAll},
      {0xFFFFFA80, kAll},
      {0xFFFF8E08, kAll},
      {0xFFFFFC20, 0},
  };
  for (size_t i = 0; i < probes.size(); ++i) PokeLong(kGuestArguments + 4 * i, probes[i].address);
  ASSERT_NO_FATAL_FAILURE(guest.RunUntilDone(120));

  ExpectLogged("the interrupt mask after RESET", 0);
  ExpectLogged("the empty cartridge slot", 0xFFFFFFFF);
  ExpectLogged("the memory configuration for sizing", 0x0A);
  ExpectLogged("the memory configuration found", std::array{0x04u, 0x05u, 0x08u, 0x0Au}[ramIndex_]);
  ExpectLogged("the RAM's size", 0x80000 << ramIndex_);
  for (const Probe& probe : probes) ExpectLogged("a probe's faults", probe.faults);
  ExpectLogged("the opcodes that trap", 0x11101);
  ExpectLogged("the line A opcode", 0xA00E);
  ExpectLogged("the system byte after line A", 0x07);
  ExpectLogged("the status register after STOP", 0x2300);
  ExpectLogged("the ticks in ten frames", 40);
  ExpectLogged("the status after restore", 0xE4);  // write protected
  ExpectLogged("the status after seek", 0xE0);
  ExpectLogged("the status after read", 0x80);
  ExpectLogged("the DMA status", 0xFFF9);  // no error, the sector count run down
  ExpectLogged("the hard disk, after the floppy", 0xFFFFFFFF);
  ExpectLogged("the hard disk, timed out", 0xFFFFFFFF);
  ExpectLogged("the stack pointer", kStack);
  EXPECT_EQ(PeekBytes(kFloppyBuffer, kSectorSize), disk.Sectors(2, 1, 3));
  EXPECT_EQ(PeekBytes(kHardDiskBuffer, kSectorSize), Bytes(kSectorSize));

  guest.input().MoveMouse(5, 6, 0);
  guest.RunFrames(1);
  EXPECT_EQ(PeekBytes(kReceived, 12),
            (Bytes{0xF1, 0xFC, 0x26, 0x12, 0x21, 0x04, 0x58, 0x18, 0xF8, 5, 6, 0}));
  EXPECT_EQ(guest.frame().Row(249)[719], 0xE000) << "the display's last pixel";
}

INSTANTIATE_TEST_SUITE_P(EachMachineAndRamSize, BootTest,
                         testing::Combine(testing::Values(kMachineStf, kMachineSte),
                                          testing::Range(0u, 4u)));

}  // namespace
