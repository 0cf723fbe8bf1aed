#include "status/screen_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "status/message_font.h"

namespace {

constexpr int kPitch = kFrameWidth + 32;
constexpr uint16_t kBackground = 0x1234;

class ScreenMessagesTest : public testing::Test {
 protected:
  // Gives the number of pixels that the text covers.
  int Draw(int64_t nowMs) {
    pixels_.assign(kPitch * kFrameHeight, kBackground);
    messages_.DrawAll({pixels_.data(), kPitch}, nowMs);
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

TEST_F(ScreenMessagesTest, TakesTheFirstFreeSlotAndThenSlotZero) {
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(messages_.Add("old", kNoExpiry, false), slot);
  EXPECT_EQ(messages_.Add("ninth", kNoExpiry, false), 0);
  EXPECT_EQ(messages_.Text(0), "ninth");

  for (const int slot : {-1, 5, 8}) {
    messages_.Remove(slot);
    messages_.SetText(slot, "ignored");
    EXPECT_EQ(messages_.Text(slot), "");
  }
  EXPECT_EQ(messages_.Add(std::string(200, 'x'), kNoExpiry, false), 5);
  EXPECT_EQ(messages_.Text(5).size(), 138u);
}

TEST_F(ScreenMessagesTest, DrawsDoubleWidthInTheRowsOfItsSlot) {
  messages_.Add("", kNoExpiry, false);
  messages_.Add("0!", kNoExpiry, false);
  Draw(0);
  EXPECT_EQ(Row(8, 16, 32), "................................");
  EXPECT_EQ(Row(9, 16, 32), "....########..........####......");
  EXPECT_EQ(Row(11, 16, 32), "..####..######........####......");
}

TEST_F(ScreenMessagesTest, CutsALongLineAtTheEdge) {
  messages_.Add("A", kNoExpiry, false);
  const int oneLetter = Draw(0);
  messages_.SetText(0, std::string(60, 'A'));
  EXPECT_EQ(Draw(0), 49 * oneLetter);
}

TEST_F(ScreenMessagesTest, BlinksAndIsDrawnOnceMoreWhenItExpires) {
  messages_.Add("A", 2048, true, 0x1000);
  EXPECT_GT(Draw(0x107F), 0);
  EXPECT_EQ(Draw(0x1080), 0);
  EXPECT_EQ(Draw(0x17FF), 0);
  EXPECT_GT(Draw(0x1800), 0);
  EXPECT_EQ(Draw(0x1801), 0);
}

TEST(MessageFont, TellsAllPrintableCharactersApart) {
  std::set<Glyph> glyphs;
  for (char character = ' '; character <= '~'; ++character) {
    EXPECT_TRUE(glyphs.insert(MessageFont_Glyph(character)).second) << character;
  }
  for (const char other : {'\n', '\x7F', '\xE9'}) {
    EXPECT_EQ(MessageFont_Glyph(other), MessageFont_Glyph('?'));
  }
}

}  // namespace
