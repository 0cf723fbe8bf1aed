/*
 * Keeps the last painted output in a render-target texture, repaints only the damaged part, and
 * copies the whole texture to the window.
 */
#include "platform/ui_canvas.h"

void UiCanvas::Repaint(SDL_Rect damage, const std::function<void(const SDL_Rect& area)>& paint) {
  SDL_Renderer* renderer = Window_Renderer();
  SDL_Rect output{};
  SDL_GetRendererOutputSize(renderer, &output.w, &output.h);
  // bounds_ starts empty, so the first call lands here too. A new texture holds nothing usable, so
  // the damage grows to all of it.
  if (!SDL_RectEquals(&output, &bounds_)) {
    damage = bounds_ = output;
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET,
                                     output.w, output.h));
  }
  // With no texture to keep earlier output, everything is painted straight into the window.
  if (!texture_) return Window_Paint([&] { paint(bounds_); });

  SDL_Rect area{};
  if (SDL_IntersectRect(&damage, &bounds_, &area)) {
    SDL_SetRenderTarget(renderer, texture_.get());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer, &area);
    paint(area);
    SDL_SetRenderTarget(renderer, nullptr);
  }
  Window_Paint([&] { SDL_RenderCopy(renderer, texture_.get(), nullptr, nullptr); });
}
