/*
 * Fills message slots, draws them over a plain background and reads the pixels back to check
 * place, blinking and expiry. Add gives out slots 2 to 7 and reuses expired ones, while the floppy
 * and profile lines are set by SetText. Where time matters, a test passes it in as milliseconds,
 * so none has to wait.
 */
#include "status/screen_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "status/message_font.h"

namespace {

// Rows are 32 pixels further apart than the frame is wide, so drawing that stepped by the width
// would come out askew.
constexpr int kPitch = kFrameWidth + 32;
constexpr uint16_t kBackground = 0x1234;

class ScreenMessagesTest : public testing::Test {
 protected:
  // Gives the number of pixels that the text covers.
  int Draw(int64_t nowMs, bool pinnedOnly = false) {
    // A fresh background for each drawing, so the count includes nothing from an earlier one.
    pixels_.assign(kPitch * kFrameHeight, kBackground);
    if (pinnedOnly) {
      messages_.DrawPinned({pixels_.data(), kPitch}, nowMs);
    } else {
      messages_.DrawAll({pixels_.data(), kPitch}, nowMs);
    }
    return std::ranges::count(pixels_, 0xFFFF);
  }

  std::string Row(int y, int x, int width) const {
    std::string row;
    for (int i = 0; i < width; ++i) row += pixels_[y * kPitch + x + i] == kBackground ? '.' : '#';
    return row;
  }

  ScreenMessages messages_;
  std::vector<uint16_t> pixels_;
};

// The floppy's notices and the profile line keep their slots through any number of notices.
TEST_F(ScreenMessagesTest, EightNoticesLeaveTheHeldLinesAlone) {
  messages_.SetText(kFloppyMessageSlot, "FDC READ TRACK");
  messages_.SetText(kProfileMessageSlot, "T:1.00");
  for (int slot = 2; slot < 8; ++slot) {
    EXPECT_EQ(messages_.Add("old", slot == 5 ? 500 : kNoExpiry, false, 0), slot);
  }
  EXPECT_EQ(messages_.Add("seventh", kNoExpiry, false, 0), 5);  // the soonest to expire
  EXPECT_EQ(messages_.Add("eighth", kNoExpiry, false, 0), 2);   // none expires: the lowest
  EXPECT_EQ(messages_.Text(5), "seventh");
  EXPECT_EQ(messages_.Text(2), "eighth");

  // Numbers out of range and the two held lines are left alone by Remove.
  for (const int slot : {-1, kFloppyMessageSlot, kProfileMessageSlot, 8}) messages_.Remove(slot);
  EXPECT_EQ(messages_.Text(kFloppyMessageSlot), "FDC READ TRACK");
  EXPECT_EQ(messages_.Text(kProfileMessageSlot), "T:1.00");
  for (const int slot : {-1, 6, 8}) {
    messages_.Remove(slot);
    // SetText does not bring a removed notice back, and ignores numbers out of range.
    messages_.SetText(slot, "ignored");
    EXPECT_EQ(messages_.Text(slot), "");
  }
  EXPECT_EQ(messages_.Add(std::string(200, 'x'), kNoExpiry, false), 6);
  // A longer text is cut to 138 characters.
  EXPECT_EQ(messages_.Text(6).size(), 138u);
}

// Six saved recordings while the machine is stopped, and so nothing is drawn.
TEST_F(ScreenMessagesTest, NoticesExpireOnTimeWithoutBeingDrawn) {
  for (int i = 0; i < 6; ++i) {
    // Notice i ends at 2000 + 100 * i, so slots 2 to 7 end at 2000 to 2500.
    EXPECT_EQ(messages_.Add("song is saved.", 2000, false, 100 * i), 2 + i);
  }
  // At 2499 slots 2 to 6 have expired, and Add clears them all before it takes the lowest.
  EXPECT_EQ(messages_.Add("Recording", kNoExpiry, true, 2499), 2);
  EXPECT_EQ(messages_.Text(3), "");
  EXPECT_EQ(messages_.Text(6), "");
  EXPECT_EQ(messages_.Text(7), "song is saved.");  // until 2500
  // A notice is gone at the very millisecond it ends, so slot 7 is cleared now.
  EXPECT_EQ(messages_.Add("next", 10, false, 2500), 3);
  EXPECT_EQ(messages_.Text(7), "");
}

TEST_F(ScreenMessagesTest, DrawsDoubleWidthInTheRowsOfItsSlot) {
  EXPECT_EQ(messages_.Add("0!", kNoExpiry, false), 2);
  Draw(0);
  EXPECT_EQ(Row(16, 16, 32), "................................");
  // Slot 2 starts at row 2 * 8 = 16, whose first line is blank here. Each font pixel is two screen
  // pixels wide.
  EXPECT_EQ(Row(17, 16, 32), "....########..........####......");
  EXPECT_EQ(Row(19, 16, 32), "..####..######........####......");
}

TEST_F(ScreenMessagesTest, CutsALongLineAtTheEdge) {
  messages_.SetText(kFloppyMessageSlot, "A");
  const int oneLetter = Draw(0);
  messages_.SetText(kFloppyMessageSlot, std::string(60, 'A'));
  // An exact multiple shows that 49 whole letters fit and that no part of the next one is drawn.
  EXPECT_EQ(Draw(0), 49 * oneLetter);
}

TEST_F(ScreenMessagesTest, BlinksAndIsGoneWhenItsTimeIsUp) {
  // Starts at 0x1000 and ends 0x800 later, at 0x1800. It goes dark after 128 ms, at 0x1080; 0x177F
  // is in the fifteenth stretch of 128 ms, an odd one, and so lit.
  const int slot = messages_.Add("A", 2048, true, 0x1000);
  EXPECT_GT(Draw(0x107F), 0);
  EXPECT_EQ(Draw(0x1080), 0);
  EXPECT_GT(Draw(0x177F), 0);
  EXPECT_EQ(Draw(0x1800), 0);
  EXPECT_EQ(messages_.Text(slot), "");
}

// A pinned line is drawn, and expires, on its own; the others wait for the next full drawing.
TEST_F(ScreenMessagesTest, PinnedLinesAreDrawnAloneAndExpireAlone) {
  messages_.SetText(kProfileMessageSlot, "T:1.00");
  messages_.Add("saved", 500, false, 0);
  const int pinned = messages_.Add("A", 1000, false, 0);
  messages_.Pin(pinned);
  const int oneLetter = Draw(0, true);
  const auto inkInSlot = [&](int slot) {
    int ink = 0;
    for (int y = slot * 8; y < slot * 8 + 8; ++y) ink += std::ranges::count(Row(y, 0, 200), '#');
    return ink;
  };
  // All ink of the drawing lies in the pinned slot, so neither of the other two lines was drawn.
  EXPECT_EQ(inkInSlot(pinned), oneLetter);
  EXPECT_GT(oneLetter, 0);

  EXPECT_EQ(Draw(999, true), oneLetter);
  EXPECT_EQ(Draw(1000, true), 0);
  EXPECT_EQ(messages_.Text(pinned), "");
  // This one ended at 500, but drawing the pinned lines does not clear it.
  EXPECT_EQ(messages_.Text(2), "saved");
  // The clock is set back to 400, so "saved" still holds slot 2 and the freed slot is the lowest.
  EXPECT_EQ(messages_.Add("next", kNoExpiry, false, 400), pinned);
  messages_.Pin(pinned + 1);      // not in use
  EXPECT_EQ(Draw(400, true), 0);  // a slot taken anew is not pinned
}

TEST(MessageFont, TellsAllPrintableCharactersApart) {
  std::set<Glyph> glyphs;
  for (char character = ' '; character <= '~'; ++character) {
    // insert reports false for a glyph already in the set, so two characters that look the same
    // fail here.
    EXPECT_TRUE(glyphs.insert(MessageFont_Glyph(character)).second) << character;
  }
  // \xE9 is negative where char is signed, so the lookup must handle values on both sides of the
  // printable range.
  for (const char other : {'\n', '\x7F', '\xE9'}) {
    EXPECT_EQ(MessageFont_Glyph(other), MessageFont_Glyph('?'));
  }
}

}  // namespace
