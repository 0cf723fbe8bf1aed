// R5G6B5 pixels in a texture of the window's renderer.
#pragma once

#include <cstdint>

#include "platform/sdl.h"

class PixelTexture {
 public:
  // Starts out black. get() is null when the renderer has no texture of that size.
  PixelTexture(int width, int height);

  SDL_Texture* get() const { return texture_.get(); }

  // Replaces `area` with the same area of an image whose rows are `pitch` pixels apart.
  void Upload(const uint16_t* image, int pitch, const SDL_Rect& area);

 private:
  SdlPtr<SDL_Texture> texture_;
};
