#include "hardware/keymap.h"

namespace {

struct KeyRange {
  uint8_t first;
  uint8_t last;
};

// The two keyboards number most keys alike.
constexpr std::array<KeyRange, 4> kSameCodeRanges = {{
    {0x01, 0x36},  // Escape to right Shift
    {0x38, 0x44},  // left Alt, Space, Caps Lock, F1-F10
    {0x4A, 0x4A},  // keypad -
    {0x4E, 0x4E},  // keypad +
}};

struct KeyPair {
  uint8_t dik;
  uint8_t st;
};

// The PC's arrow keys are the joystick, so the block above them serves as the ST's cursor keys.
constexpr std::array<KeyPair, 19> kDikToStPairs = {{
    {kDikRightControl, 0x1D},
    {0xC7, 0x48},  // Home: cursor up
    {0xD3, 0x4B},  // Delete: cursor left
    {0xD1, 0x4D},  // Page Down: cursor right
    {0xCF, 0x50},  // End: cursor down
    {0xD2, 0x52},  // Insert
    {0xC9, 0x53},  // Page Up: Delete
    {0xB5, 0x65},  // keypad /
    {0x37, 0x66},  // keypad *
    {0x47, 0x67},  // keypad 7
    {0x48, 0x68},  // keypad 8
    {0x49, 0x69},  // keypad 9
    {0x4B, 0x6A},  // keypad 4
    {0x4C, 0x6B},  // keypad 5
    {0x4D, 0x6C},  // keypad 6
    {0x4F, 0x6D},  // keypad 1
    {0x50, 0x6E},  // keypad 2
    {0x51, 0x6F},  // keypad 3
    {0x52, 0x70},  // keypad 0
}};

}  // namespace

constexpr std::array<uint8_t, 256> g_dikToSt = [] {
  std::array<uint8_t, 256> table{};
  for (const auto [first, last] : kSameCodeRanges) {
    for (int dik = first; dik <= last; ++dik) table[dik] = dik;
  }
  for (const auto [dik, st] : kDikToStPairs) table[dik] = st;
  return table;
}();
