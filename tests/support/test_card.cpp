/*
 * Turns pixels back into text: each character cell becomes a glyph, which is looked up in the
 * message font. Columns count character cells, while rows are pixel lines.
 */
#include "support/test_card.h"

#include "status/message_font.h"

namespace {

constexpr int kLeftReading = 12;
constexpr int kRightReading = 34;
constexpr int kRow1 = 120;
constexpr int kRow2 = 132;
constexpr int kRow3 = 144;

char ReadCharacter(const AmberTest& isAmber, int column, int y) {
  Glyph glyph{};
  for (int row = 0; row < kGlyphSize; ++row) {
    for (int x = 0; x < kGlyphSize; ++x) {
      // The leftmost pixel ends up in the highest bit: amber, dark, amber gives binary 101.
      glyph[row] = glyph[row] << 1 | isAmber(column * kGlyphSize + x, y + row);
    }
  }
  for (char character = ' '; character <= '~'; ++character) {
    // Only an exact match counts, so one wrong pixel is enough for a question mark.
    if (MessageFont_Glyph(character) == glyph) return character;
  }
  return '?';
}

std::string ReadText(const AmberTest& isAmber, int column, int y, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += ReadCharacter(isAmber, column + i, y);
  // For all blanks the search gives npos, and npos + 1 wraps to 0, which erases everything.
  return text.erase(text.find_last_not_of(' ') + 1);
}

}  // namespace

CardReadings ReadTestCard(const AmberTest& isAmber) {
  return {.frame = ReadText(isAmber, kLeftReading, kRow1, 7),
          .lastKey = ReadText(isAmber, kRightReading, kRow1, 3),
          .pointer = ReadText(isAmber, kLeftReading, kRow2, 7),
          .buttons = ReadText(isAmber, kRightReading, kRow2, 3),
          .disk = ReadText(isAmber, kLeftReading, kRow3, 25)};
}
