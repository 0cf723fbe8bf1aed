/*
 * Starts the command line runner as a process of its own and judges it by what it prints, its exit
 * status and the files it leaves. RunMachine builds the shell command around a guest ROM. The
 * tests then look for the guest's answers in the RAM dump, or check the picture and sound files.
 * Each test creates its ScratchFolder first, because scripts, images and outputs all go by
 * relative names.
 */
#include <gmock/gmock.h>

#include "common/byte_order.h"
#include "hardware/memory_block.h"
#include "hardware/samples.h"
#include "support/disks.h"
#include "support/guest.h"

namespace {

using testing::HasSubstr;

// Gives all that the program printed, and then its exit status.
std::string RunMachine(std::string_view guest, const std::string& arguments) {
  // The arguments are pasted in as shell text, so quotes inside them work. They follow --rom,
  // which lets a test name another ROM that replaces this one. Errors join the normal output, and
  // the status is printed even after a failure.
  return RunCommand("'" ORVEL_RUN_MACHINE "' --rom '" + GuestRomPath(guest).string() + "' " +
                    arguments + " 2>&1; echo status $?");
}

TEST(RunMachine, PlaysItsScriptAndWritesTheRam) {
  const ScratchFolder folder;
  // The lines are out of order on purpose: each starts with its frame number, and that alone
  // decides when it plays. Blank lines and both cases of hex digits are allowed.
  RunCommand(R"(printf '2 mouse -5 7 2\n\n1 key 1e down\n3 key 1E up\n' > script)");
  EXPECT_THAT(RunMachine("keyboard", "--frames 3 --input script --ram-out ram"),
              testing::MatchesRegex("us_per_frame [0-9.]+\nstatus 0\n"));

  const Bytes ram = ReadFile("ram");
  ASSERT_EQ(ram.size(), kMaxRamSize);
  // The key of frame 1 comes before the mouse of frame 2, where 0xFB is -5 as a byte. Three frames
  // are numbers 0 to 2, so the key's release in frame 3 never happens and the last byte stays 0.
  EXPECT_THAT(std::span(ram).subspan(kGuestResults, 6),
              testing::ElementsAre(0xF1, 0x1E, 0xF9, 0xFB, 7, 0));
}

// The same run gives the same answers, whenever it is made.
TEST(RunMachine, ItsClockStartsWhereItIsToldAndMovesOnWithTheFrames) {
  const ScratchFolder folder;
  // The guest logs two answers of seven bytes: 0xFC, then year, month, day, hour, minute and
  // second in BCD. They are two seconds apart, so the first case crosses into a new year.
  const auto answers = [](const std::string& time) {
    RunMachine("clock", "--frames 140 --ram-out ram " + time);
    const Bytes ram = ReadFile("ram");
    return Bytes(ram.begin() + kGuestResults, ram.begin() + kGuestResults + 14);
  };
  EXPECT_EQ(answers("--time 2026-12-31T23:59:59"),
            (Bytes{0xFC, 0x26, 0x12, 0x31, 0x23, 0x59, 0x59,  //
                   0xFC, 0x27, 0x01, 0x01, 0x00, 0x00, 0x01}));
  // Without --time the clock starts at a fixed noon and not at the host's time, which keeps runs
  // repeatable.
  EXPECT_EQ(answers(""), (Bytes{0xFC, 0x00, 0x01, 0x01, 0x12, 0x00, 0x00,  //
                                0xFC, 0x00, 0x01, 0x01, 0x12, 0x00, 0x02}));
}

TEST(RunMachine, WritesPictureAndSound) {
  const ScratchFolder folder;
  RunMachine("raster", "--frames 2 --frame-out picture.ppm");
  // The values fit a 16-bit pixel with 5, 6 and 5 bits a gun, widened by repeating the top bits.
  // Full ST red is 28 of 31, or 0xE7; full green is 56 of 63, or 0xE3.
  EXPECT_EQ(RunCommand("convert picture.ppm -format '%w %h %[hex:p{0,20}] %[hex:p{0,299}]' info:"),
            "800 300 E70000 00E300");

  RunMachine("dma_sound", "--ste --frames 2 --sound-out sound");
  // The same guest runs in this process for as many frames, and its samples serve as the
  // reference.
  Guest guest("dma_sound", kMachineSte);
  guest.RunFrames(2);
  const Bytes sound = ReadFile("sound");
  // Two frames of two-byte samples and nothing else: the file has no header.
  ASSERT_EQ(sound.size(), 2 * 2u * kSamplesPerFrame);
  for (size_t i = 0; i < guest.sound().size(); ++i) {
    ASSERT_EQ(static_cast<int16_t>(ReadLe16(sound, 2 * i)), guest.sound()[i]);
  }
}

TEST(RunMachine, FitsTheRamAndInsertsTheDisk) {
  const ScratchFolder folder;
  const TestDisk disk;
  WriteFile("disk.st", disk.St());
  ZipFiles("set.zip", "disk.st");
  // The disk path goes through the archive to the file inside it. RAM size 1 stands for 0x80000 <<
  // 1 bytes.
  RunMachine("boot", "--ram 1 --disk set.zip/disk.st --frames 120 --ram-out ram");

  const Bytes ram = ReadFile("ram");
  // The dump has the largest size even though only 1 MB is fitted.
  ASSERT_EQ(ram.size(), kMaxRamSize);
  EXPECT_EQ(ReadBe32(ram, kGuestResults + 16), 0x100000u) << "the size that the guest found";
  EXPECT_THAT(std::span(ram).subspan(0x2000, 512),
              testing::ElementsAreArray(disk.Sectors(2, 1, 3)));
}

TEST(RunMachine, SaysWhatWentWrong) {
  const ScratchFolder folder;
  RunCommand(R"(printf '1 key 1e down\n2 key 100 up\n' > script)");
  RunCommand(R"(printf '0 disk script\n' > disk-script)");
  Bytes rom = ReadFile(GuestRomPath("idle"));
  // Bytes 4 to 7 of the ROM are the initial PC, 0xFC0040 in this guest. This makes it 0xFC0041,
  // and an odd PC halts the CPU.
  rom[7] = 0x41;
  WriteFile("odd-pc", rom);
  // With byte 7 put back, the PC becomes 0x800040, where no memory is mapped.
  rom[5] = 0x80;
  rom[7] = 0x40;
  WriteFile("wild-pc", rom);

  // The date is refused because 2026 is no leap year. The first script fails at its second line,
  // as key 100 does not fit a byte, and /dev/full is a Linux device that refuses every write.
  for (const auto& [arguments, message] : std::vector<std::pair<std::string, std::string>>{
           {"", "--frames is required"},
           {"--frames 1x", "--frames takes a number"},
           {"--frames 1 --ram 4", "--ram takes a number from 0 to 3"},
           {"--frames 1 --input", "--input takes a path"},
           {"--frames 1 --time 2026-02-29T12:00:00", "--time takes YYYY-MM-DDTHH:MM:SS or now"},
           {"--frames 1 --time 2026-12-31T24:00:00", "--time takes YYYY-MM-DDTHH:MM:SS or now"},
           {"--frames 1 --time '2026-12-31 23:59:59'", "--time takes YYYY-MM-DDTHH:MM:SS or now"},
           {"--fast", "unknown option --fast"},
           {"--frames 1 --rom script", "not a TOS image"},
           {"--frames 1 --disk script", "not a disk image"},
           {"--frames 1 --input missing", "cannot read missing"},
           {"--frames 1 --input script", "script:2: expected"},
           {"--frames 1 --input disk-script", "script is unreadable, damaged or not a disk image"},
           {"--frames 1 --sound-out /dev/full", "cannot write /dev/full"},
           {"--frames 1 --rom odd-pc", "halted"},
           {"--frames 1 --rom wild-pc", "lost its program"}}) {
    EXPECT_THAT(RunMachine("idle", arguments),
                testing::AllOf(HasSubstr(message), testing::EndsWith("status 1\n")));
  }
}

}  // namespace
