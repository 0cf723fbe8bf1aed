#include "window/test_card.h"

namespace {

// Where the ST's 320x200 pixels begin, inside its border; each is 2x2 in the window.
constexpr int kCardLeft = 80;
constexpr int kCardTop = 100;
constexpr int kZoom = 2;

bool IsAmber(uint32_t color) { return (color >> 16) > 0xC0 && (color & 0xFF) < 0x80; }

}  // namespace

TestCard::TestCard(const Picture& window)
    : CardReadings(ReadTestCard([&window](int x, int y) {
        return IsAmber(window.At(kCardLeft + x * kZoom, kCardTop + y * kZoom));
      })) {}
