// Orvel's emblem, for the banner and the window's icon: an O cut into raster bars, each in the next
// colour of a sunset.
#pragma once

#include <array>
#include <cstdint>

struct EmblemColor {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

inline constexpr std::array<EmblemColor, 6> kEmblemBars = {{
    {104, 196, 255},
    {122, 152, 255},
    {164, 132, 250},
    {218, 124, 222},
    {250, 134, 160},
    {252, 184, 112},
}};

inline constexpr float kEmblemHole = 0.52f;  // of the radius
inline constexpr float kEmblemGap = 0.16f;   // of a bar's height
