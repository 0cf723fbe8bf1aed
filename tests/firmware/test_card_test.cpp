/*
 * Runs the built-in ROM in an emulated machine and reads its test card back from the pixels of the
 * frame. The tests insert a disk or none, run some frames, feed in keys, mouse and joystick, and
 * compare the panel's text with what the input should give. Everything outside the panel is
 * compared as raw pixels, which shows whether the moving pointer restores what it covered. The
 * last test looks at the default disk's file itself, without a machine.
 */
#include "support/test_card.h"

#include <gmock/gmock.h>

#include <set>

#include "common/byte_order.h"
#include "floppy/disk_image.h"
#include "hardware/sound_mix.h"
#include "support/disks.h"
#include "support/guest.h"

namespace {

using testing::FieldsAre;

constexpr uint8_t kKeyA = 0x1E;  // on the PC and on the ST
constexpr char kRom[] = ORVEL_BUILD_FOLDER "/OrvelDefault.ROM";
constexpr char kDisk[] = ORVEL_BUILD_FOLDER "/OrvelDefault.ST";

void Insert(const std::string& path) {
  g_driveAPath = path;
  ASSERT_TRUE(Disk_Load(path));
}

// The frame's pixel for one of the ST's 320x200.
uint16_t CardPixel(FrameView frame, int x, int y) { return frame.Row(50 + y)[80 + 2 * x]; }

// The panel's amber; the STF shows it without the STE's fourth bit of red.
uint16_t Amber(uint32_t machine) { return machine == kMachineSte ? 0xF608 : 0xE608; }

// A pixel counts as lit if it has exactly the amber of the current machine, so g_machineType must
// still be that of the guest which drew the frame.
CardReadings Readings(FrameView frame) {
  const uint16_t amber = Amber(g_machineType);
  return ReadTestCard([=](int x, int y) { return CardPixel(frame, x, y) == amber; });
}

// All of the picture but the panel's readings.
std::vector<uint16_t> Scenery(FrameView frame) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < 200; ++y) {
    // Rows 120 to 151 hold the panel, whose text changes with the input and would hide whether the
    // rest is the same.
    for (int x = 0; x < 320 && (y < 120 || y >= 152); ++x) pixels.push_back(CardPixel(frame, x, y));
  }
  return pixels;
}

class TestCard : public testing::TestWithParam<uint32_t> {};

TEST_P(TestCard, ShowsAndPlaysWhatTheMachineCanDo) {
  const bool ste = GetParam() == kMachineSte;
  Insert(kDisk);
  g_diskSoundEnabled = false;
  Guest card(kRom, GetParam());
  Machine_SetRamSize(0);
  card.RunFrames(100);
  EXPECT_THAT(Readings(card.frame()), FieldsAre(testing::StartsWith("000009"), "$00", "160,100",
                                                "- -", "Hello from the floppy!"));

  std::set<uint16_t> sky;
  std::set<uint16_t> title;
  std::set<uint16_t> bars;
  // Column -20 of the card is pixel 80 - 40 = 40 of the frame's row, which lies in the left
  // border: the sky has to reach beyond the 320 pixels.
  for (int y = 0; y < 200; ++y) sky.insert(CardPixel(card.frame(), -20, y));
  for (int y = 20; y < 44; ++y) title.insert(CardPixel(card.frame(), 44, y));
  for (int x = 16; x < 304; ++x) bars.insert(CardPixel(card.frame(), x, 80));
  EXPECT_GT(sky.size(), ste ? 30u : 15u);  // the STF has half as many shades
  EXPECT_GT(title.size(), ste ? 12u : 6u);
  EXPECT_EQ(bars.size(), 8u);
  EXPECT_GT(std::ranges::max(card.sound()), 3000) << "no chime";
  EXPECT_LT(std::ranges::max(card.samples()), 16) << "the chime goes on";
  const std::vector<uint16_t> scenery = Scenery(card.frame());

  // Into a corner, with the joystick's packets in between.
  card.input().SetKey(kKeyA, true);
  card.input().SetKey(kKeyA, false);
  card.input().SetJoystick(kJoystickLeft);
  // From 160,100 the two moves would lead to 400,-140, so the reading of 319,000 shows that the
  // pointer is held at the edges.
  for (int i = 0; i < 2; ++i) card.input().MoveMouse(120, -120, ScriptedInput::kLeftButton);
  card.RunFrames(5);
  EXPECT_THAT(Readings(card.frame()), FieldsAre(testing::StartsWith("000010"), "$1E", "319,000",
                                                "L -", "Hello from the floppy!"));
  EXPECT_NE(Scenery(card.frame()), scenery);

  // The two moves add up to -159,100 and bring the pointer from 319,0 back to 160,100, where it
  // was when the scenery was saved. Only then can the pixels be equal.
  card.input().MoveMouse(-100, 100, 0);
  card.input().MoveMouse(-59, 0, ScriptedInput::kRightButton);
  card.RunFrames(5);
  EXPECT_EQ(Readings(card.frame()).buttons, "- R");
  EXPECT_TRUE(Scenery(card.frame()) == scenery) << "the pointer left a trace";
}

TEST(TestCard, StartsOverAtAnyResetWithAnyDiskOrNone) {
  Guest card(kRom, kMachineSte);
  card.input().SetKey(kKeyA, true);
  card.RunFrames(120);
  EXPECT_EQ(Readings(card.frame()).disk, "No disk");

  const ScratchFolder folder;
  Bytes image = TestDisk().St();
  // Two of these bytes are not printable and must show as dots, and the reading ends after 25
  // characters, in the middle of "bytes".
  std::ranges::copy(std::string_view("Any\x01\xFF disk has these bytes here"), &image[0x40]);
  WriteFile("other.st", image);
  Insert("other.st");
  for (const int frames : {2, 30}) {  // the first ends with the controller busy
    Emu_Reset(/*cold=*/false);
    card.RunFrames(frames);
  }
  EXPECT_THAT(Readings(card.frame()), FieldsAre(testing::StartsWith("000002"), "$00", "160,100",
                                                "- -", "Any.. disk has these byte"));
}

TEST(DefaultDisk, IsADoubleSidedDiskThatTosWillNotBoot) {
  EXPECT_THAT(Disk_Identify(kDisk),
              FieldsAre(DiskFormat::St, 737280, 737280, 2, 9, 80, 1, DiskLoadError::None));
  const Bytes image = ReadFile(kDisk);
  uint16_t sum = 0;
  // TOS starts a boot sector whose big-endian words add up to $1234, modulo 65536, which the
  // 16-bit sum gives by itself.
  for (size_t at = 0; at < kSectorSize; at += 2) sum += ReadBe16(image, at);
  EXPECT_NE(sum, 0x1234);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, TestCard, testing::Values(kMachineStf, kMachineSte));

}  // namespace
