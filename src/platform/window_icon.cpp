// Draws the emblem on a rounded tile, for the desktop to show beside the window's title.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/emblem.h"
#include "platform/sdl.h"

namespace {

constexpr int kIconSize = 128;
constexpr float kTileRadius = 60;
constexpr float kCornerRadius = 26;
constexpr float kRingRadius = 45;
constexpr EmblemColor kTileColor = {22, 25, 44};

// How much of a pixel lies in a shape whose edge is `depth` away; negative is outside.
float Coverage(float depth) { return std::clamp(depth + 0.5f, 0.0f, 1.0f); }

float TileCoverage(float x, float y) {
  const auto beyondSide = [](float v) {
    return std::max(std::abs(v) - (kTileRadius - kCornerRadius), 0.0f);
  };
  return Coverage(kCornerRadius - std::hypot(beyondSide(x), beyondSide(y)));
}

// The position is measured from the centre.
SDL_Color IconPixel(float x, float y) {
  const float radius = std::hypot(x, y);
  const float bars = kEmblemBars.size();
  const float bar = std::clamp((y / kRingRadius + 1) / 2 * bars, 0.0f, bars - 0.5f);
  const bool inGap = bar - std::floor(bar) > 1 - kEmblemGap;
  const float ring =
      inGap ? 0 : Coverage(std::min(kRingRadius - radius, radius - kRingRadius * kEmblemHole));

  const EmblemColor color = kEmblemBars[static_cast<size_t>(bar)];
  const auto mix = [ring](float tile, float emblem) -> Uint8 {
    return std::lerp(tile, emblem, ring);
  };
  return {mix(kTileColor.red, color.red), mix(kTileColor.green, color.green),
          mix(kTileColor.blue, color.blue),
          static_cast<Uint8>(SDL_ALPHA_OPAQUE * TileCoverage(x, y))};
}

}  // namespace

void WindowIcon_Set(SDL_Window* window) {
  constexpr float kCenter = (kIconSize - 1) / 2.0f;
  std::vector<SDL_Color> pixels;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) pixels.push_back(IconPixel(x - kCenter, y - kCenter));
  }
  const SdlPtr<SDL_Surface> icon(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                         kIconSize * sizeof(SDL_Color), SDL_PIXELFORMAT_RGBA32));
  SDL_SetWindowIcon(window, icon.get());
}
