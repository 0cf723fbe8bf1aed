// The pages as the window shows them, kept in a texture so that a small change, such as a caret's
// blink, costs a small repaint. That matters on a host that draws with its CPU.
#pragma once

#include <functional>

#include "platform/sdl.h"

inline constexpr SDL_Rect kEverywhere = {0, 0, 1 << 20, 1 << 20};

class UiCanvas {
 public:
  // Has `paint` draw the damaged area anew, and shows the whole canvas.
  void Repaint(SDL_Rect damage, const std::function<void(const SDL_Rect& area)>& paint);

 private:
  SdlPtr<SDL_Texture> texture_;
  SDL_Rect bounds_{};
};
