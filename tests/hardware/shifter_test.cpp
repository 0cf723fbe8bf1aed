/*
 * Writes the shifter's registers at chosen cycles, through an STE page and an STF page, and checks
 * both what reads back and which raster events are queued for the renderer. The two pages feed the
 * same queue and border flags. Video_BeginFrame empties the queue, closes the borders and loads
 * the counter from the screen base, so tests that look at these call it after their preparing
 * writes and before the write that counts.
 */
#include "hardware/shifter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "hardware/chip_page.h"
#include "hardware/memory_block.h"
#include "hardware/raster_queue.h"

namespace {

const ChipPage kShifter{kShifterRegistersSte};
const ChipPage kStfShifter{kShifterRegistersStf};

constexpr uint8_t kSync = 0x0A;
constexpr uint8_t kResolution = 0x60;

TEST(Shifter, WordAccessesUseTheRegistersHalfOfTheBus) {
  // Of 0x1536, a register on the low half keeps 0x36 and the other half reads as 0xFF. Sync and
  // resolution are on the high half and keep two bits, so 0x15 becomes 0x01. A palette entry keeps
  // the whole word.
  for (const auto& [offset, expected] : std::vector<std::pair<uint8_t, uint16_t>>{{0x00, 0xFF36},
                                                                                  {0x0C, 0xFF36},
                                                                                  {0x0E, 0xFF36},
                                                                                  {0x0A, 0x01FF},
                                                                                  {0x60, 0x01FF},
                                                                                  {0x5E, 0x1536},
                                                                                  {0x62, 0xFFFF},
                                                                                  {0x64, 0}}) {
    kShifter.SetWord(offset, 0x1536);
    EXPECT_EQ(kShifter.Word(offset), expected) << +offset;
    EXPECT_EQ(MakeWord(kShifter.Byte(offset), kShifter.Byte(offset + 1)), expected) << +offset;
  }
}

// A system tells the two machines apart by what these registers keep.
TEST(Shifter, TheStfKeepsNoneOfTheSteRegistersAndThreeBitsAGun) {
  struct Case {
    uint8_t offset;
    uint16_t written, stf, ste;
  };
  for (const Case& c : std::vector<Case>{{0x0C, 0x0042, 0xFFFF, 0xFF42},
                                         {0x0E, 0x0042, 0xFFFF, 0xFF42},
                                         {0x64, 0x0000, 0xFFFF, 0x0000},
                                         {0x40, 0x0FFF, 0x0777, 0x0FFF},
                                         {0x5E, 0x0888, 0x0000, 0x0888}}) {
    kStfShifter.SetWord(c.offset, c.written);
    EXPECT_EQ(kStfShifter.Word(c.offset), c.stf) << +c.offset;
    kShifter.SetWord(c.offset, c.written);
    EXPECT_EQ(kShifter.Word(c.offset), c.ste) << +c.offset;
  }
  kStfShifter.SetWord(0x40, 0);
  kStfShifter.SetByte(0x40, 0xFF);
  kStfShifter.SetByte(0x41, 0xFF);
  EXPECT_EQ(kStfShifter.Word(0x40), 0x0777);
  // The queued colour is masked like the register, or the picture would differ from what a program
  // reads back.
  EXPECT_EQ(g_rasterEvents.Events().back().code, RasterCode(RasterEvent::Palette, 0x0777));

  Video_BeginFrame();
  kStfShifter.SetByte(0x07, 0x12);
  EXPECT_TRUE(g_rasterEvents.Events().empty());  // the STF's counter cannot be written
  kShifter.SetByte(0x07, 0x12);
  EXPECT_EQ(g_rasterEvents.Events().size(), 1u);
}

// The 68000 writes a byte on both halves of the bus: the STF's palette takes both, the STE's the
// half that the address names.
TEST(Shifter, APaletteByteFillsTheWholeStfRegister) {
  // Each register holds 0x0123 before the byte write. On the STE 0x07 replaces one half, giving
  // 0x0723 or 0x0107. On the STF 0x5A lands on both halves, and 0x5A5A & 0x0777 leaves 0x0252.
  const struct {
    uint8_t offset, data;
    uint16_t stf, ste;
  } cases[] = {
      {0x40, 0x07, 0x0707, 0x0723}, {0x41, 0x07, 0x0707, 0x0107}, {0x5F, 0x00, 0x0000, 0x0100},
      {0x4A, 0xFF, 0x0777, 0xFF23}, {0x53, 0x5A, 0x0252, 0x015A},
  };
  for (const auto& c : cases) {
    const uint8_t even = c.offset & ~1;
    for (const auto& [page, expected] : {std::pair{&kStfShifter, c.stf}, {&kShifter, c.ste}}) {
      page->SetWord(even, 0x0123);
      page->SetByte(c.offset, c.data);
      EXPECT_EQ(page->Word(even), expected) << std::hex << +c.offset;
      EXPECT_EQ(g_rasterEvents.Events().back().code, RasterCode(RasterEvent::Palette, expected));
    }
  }
}

TEST(Shifter, TheSteClearsTheBaseLowByteWhenTheHigherBytesAreWritten) {
  for (const uint8_t offset : {0x01, 0x03}) {
    kShifter.SetByte(0x0D, 0x42);
    kShifter.SetByte(offset, 0x07);
    EXPECT_EQ(kShifter.Byte(0x0D), 0) << +offset;
  }
  // The low byte stays only when it is written after the other two.
  kShifter.SetByte(0x0D, 0x42);
  EXPECT_EQ(kShifter.Byte(0x0D), 0x42);
}

TEST(Shifter, CounterFollowsTheBeam) {
  struct Case {
    int32_t cycle;
    bool topOpen, bottomOpen;
    uint32_t fetched;
  };
  kShifter.SetByte(0x01, 0x07);
  kShifter.SetByte(0x03, 0x80);
  Video_BeginFrame();
  for (const Case& c : std::vector<Case>{{0, false, false, 0},
                                         {63 * 512 + 77, false, false, 0},
                                         {63 * 512 + 78, false, false, 1},
                                         {100 * 512 + 300, false, false, 37 * 160 + 112},
                                         {100 * 512 + 480, false, false, 38 * 160},
                                         {64 * 512 + 256, false, false, 250},
                                         {160000, false, false, 32000},
                                         {34 * 512 + 80, true, false, 2},
                                         {160000, true, false, 36640},
                                         {312 * 512, false, true, 249 * 160}}) {
    g_topBorderOpen = c.topOpen;
    g_bottomBorderOpen = c.bottomOpen;
    const uint32_t address = 0x78000 + c.fetched;
    EXPECT_EQ(kShifter.Byte(0x05, c.cycle), address >> 16) << c.cycle;
    // The middle byte is expected from ten bytes further on. It matters with 250 bytes fetched:
    // 0x780FA + 10 is 0x78104, so it reads 0x81 and not 0x80.
    EXPECT_EQ(kShifter.Word(0x06, c.cycle), 0xFF00 | HighByte(address + 10)) << c.cycle;
    EXPECT_EQ(kShifter.Byte(0x09, c.cycle), LowByte(address)) << c.cycle;
  }
}

TEST(Shifter, OpensTopAndBottomBordersOnlyInTheirWindows) {
  // Each window is tried at its first and last cycle and four cycles outside them: 17184 to 17424
  // for the top border, 133924 to 134752 for the bottom.
  for (const int32_t cycle : {17180, 17184, 17424, 17428, 133920, 133924, 134752, 134756}) {
    Video_BeginFrame();
    kShifter.SetByte(kSync, 2, cycle);
    kShifter.SetByte(kSync, 3, cycle);  // bit 1 alone makes 50 Hz
    EXPECT_FALSE(g_displayActive);
    // Only now is bit 1 clear, which leaves 50 Hz. That opens the border and makes the display
    // active at once.
    kShifter.SetByte(kSync, 1, cycle);
    EXPECT_EQ(g_topBorderOpen, cycle == 17184 || cycle == 17424) << cycle;
    EXPECT_EQ(g_bottomBorderOpen, cycle == 133924 || cycle == 134752) << cycle;
    EXPECT_EQ(g_displayActive, g_topBorderOpen || g_bottomBorderOpen) << cycle;
  }
}

TEST(Shifter, RecognisesLineTricksByTheirPosition) {
  using enum RasterEvent;
  struct Case {
    uint8_t offset, data;
    std::vector<int> positions;
    std::optional<RasterEvent> event;
    bool displayActive = true;
  };
  // Clearing bit 1 of sync shortens the line at 372 to 384 and opens the right border at 388.
  // Resolution 2 opens the left border at 8 to 16 and shortens the line at 168 to 176. Positions
  // between the steps of four, such as 374 and 10, do not count, nor does any position while the
  // display is inactive.
  for (const Case& c : std::vector<Case>{{kSync, 0, {372, 376, 380, 384}, LineMinus2},
                                         {kSync, 0, {388}, RightBorderOpen},
                                         {kSync, 0, {368, 374, 392}, {}},
                                         {kSync, 1, {384}, LineMinus2},
                                         {kSync, 1, {388}, RightBorderOpen},
                                         {kSync, 3, {372, 388}, {}},
                                         {kSync, 0, {372, 388}, {}, false},
                                         {kResolution, 2, {8, 12, 16}, LeftBorderOpen},
                                         {kResolution, 2, {168, 172, 176}, LineMinus106},
                                         {kResolution, 2, {4, 10, 20, 164, 180}, Resolution},
                                         {kResolution, 3, {8, 168}, Resolution},
                                         {kResolution, 2, {8, 168}, Resolution, false}}) {
    for (const int position : c.positions) {
      // This write queues an event of its own, so it has to come before Video_BeginFrame, or it
      // would be the first event found below. The display flag comes after, since a new frame
      // starts with it off.
      kShifter.SetByte(kResolution, 1);
      Video_BeginFrame();
      g_displayActive = c.displayActive;
      kShifter.SetByte(c.offset, c.data, 100 * 512 + position);

      const auto events = g_rasterEvents.Events();
      EXPECT_EQ(events.empty() ? std::nullopt : std::optional(KindOf(events[0])), c.event)
          << position;
      // A write that is taken as a line trick leaves the register at 1; any other is stored.
      EXPECT_EQ(kShifter.Byte(kResolution), c.event == Resolution ? c.data : 1) << position;
    }
  }
}

TEST(Shifter, QueuesWholeColoursAndAddressesForByteWrites) {
  kShifter.SetWord(0x46, 0x0123);
  kShifter.SetByte(0x47, 0x07);
  kShifter.SetByte(0x05, 0xC5);
  kShifter.SetByte(0x09, 0x42);
  const auto events = g_rasterEvents.Events();
  ASSERT_EQ(events.size(), 4u);
  // The byte joins the half that the word write left, 0x01, so the event has the whole colour. Its
  // value is the entry's number, (0x46 - 0x40) / 2 = 3.
  EXPECT_EQ(events[1].code, RasterCode(RasterEvent::Palette, 0x0107));
  EXPECT_EQ(events[1].value, 3u);
  EXPECT_EQ(KindOf(events[3]), RasterEvent::VideoPointer);
  // Every counter byte queues the full address. The high byte keeps six bits, so 0xC5 becomes
  // 0x05.
  EXPECT_EQ(events[3].value, 0x050042u);
}

TEST(Shifter, LogsScreenWritesABusCycleApart) {
  ASSERT_TRUE(MemoryBlock_Allocate());
  // The address wraps to 0x10 in RAM. Both writes are given cycle 100, and the second is logged
  // four cycles later.
  Video_LogScreenWord(0x400010, 0x1234, {}, 100);
  Video_LogScreenByte(0x12, 0x56, {}, 100);
  EXPECT_EQ(LoadSwapped<uint32_t>(g_ramBase, 0x10), 0x12345600u);
  EXPECT_EQ(g_rasterEvents.Events()[0].time, 100);
  EXPECT_EQ(g_rasterEvents.Events()[1].time, 104);
}

}  // namespace
