// The 8x8 font of the on-screen messages.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kGlyphSize = 8;

// Rows from the top; bit 7 is the leftmost dot.
using Glyph = std::array<uint8_t, kGlyphSize>;

// A character that is not printable ASCII looks like a question mark.
const Glyph& MessageFont_Glyph(char character);
