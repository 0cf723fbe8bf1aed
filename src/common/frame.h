// The picture of one video frame, as the renderer, the overlays and the screen shot see it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 300;

// kFrameHeight rows of kFrameWidth R5G6B5 pixels, in memory that someone else owns.
struct FrameView {
  uint16_t* pixels = nullptr;
  int pitch = kFrameWidth;  // pixels from one row to the next

  std::span<uint16_t, kFrameWidth> Row(int y) const {
    return std::span<uint16_t, kFrameWidth>(pixels + ptrdiff_t{y} * pitch, kFrameWidth);
  }
};
