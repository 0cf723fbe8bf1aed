#include "window/test_card.h"

#include "status/message_font.h"

namespace {

// Where the ST's 320x200 pixels begin, inside its border; each is 2x2 in the window.
constexpr int kCardLeft = 80;
constexpr int kCardTop = 100;
constexpr int kZoom = 2;

// As in firmware/card.s.
constexpr int kLeftReading = 12;
constexpr int kRightReading = 34;
constexpr int kRow1 = 120;
constexpr int kRow2 = 132;
constexpr int kRow3 = 144;
constexpr int kDiskLineLength = 25;

bool IsAmber(uint32_t color) { return (color >> 16) > 0xC0 && (color & 0xFF) < 0x80; }

char ReadCharacter(const Picture& window, int column, int top) {
  Glyph dots{};
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) {
      const uint32_t color =
          window.At(kCardLeft + (column * kGlyphSize + x) * kZoom, kCardTop + (top + y) * kZoom);
      dots[y] = dots[y] << 1 | IsAmber(color);
    }
  }
  for (char character = ' '; character <= '~'; ++character) {
    if (MessageFont_Glyph(character) == dots) return character;
  }
  return '?';
}

std::string ReadText(const Picture& window, int column, int top, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += ReadCharacter(window, column + i, top);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

TestCard::TestCard(const Picture& window)
    : frame(ReadText(window, kLeftReading, kRow1, 7)),
      lastKey(ReadText(window, kRightReading, kRow1, 3)),
      pointer(ReadText(window, kLeftReading, kRow2, 7)),
      buttons(ReadText(window, kRightReading, kRow2, 3)),
      disk(ReadText(window, kLeftReading, kRow3, kDiskLineLength)) {}
