#include "platform/pixel_texture.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Each channel's top bits fill its new low ones, so that white stays white. Every renderer takes
// the result as it is, and this loop is several times faster than SDL's own conversion.
constexpr uint32_t ToXrgb(uint32_t pixel) {
  const uint32_t redAndBlue = (pixel & 0xF800) << 8 | (pixel & 0x001F) << 3;
  const uint32_t green = (pixel & 0x07E0) << 5;
  return redAndBlue | (redAndBlue >> 5 & 0x070007) | green | (green >> 6 & 0x000300);
}

}  // namespace

PixelTexture::PixelTexture(int width, int height)
    : texture_(SDL_CreateTexture(Window_Renderer(), SDL_PIXELFORMAT_XRGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, width, height)) {
  const std::vector<uint16_t> blackRow(width);
  Upload(blackRow.data(), 0, {0, 0, width, height});
}

void PixelTexture::Upload(const uint16_t* image, int pitch, const SDL_Rect& area) {
  void* locked = nullptr;
  int lockedPitch = 0;
  if (SDL_LockTexture(get(), &area, &locked, &lockedPitch) != 0) return;
  for (ptrdiff_t y = 0; y < area.h; ++y) {
    const uint16_t* from = image + (area.y + y) * pitch + area.x;
    uint32_t* to = static_cast<uint32_t*>(locked) + y * lockedPitch / sizeof(uint32_t);
    std::transform(from, from + area.w, to, [](uint16_t pixel) { return ToXrgb(pixel); });
  }
  SDL_UnlockTexture(get());
}
