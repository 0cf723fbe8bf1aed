// What an ImGui frame drew, kept as triangles in the renderer's own terms: to be painted again
// behind a message box, and to tell what the next frame changes.
#pragma once

#include <imgui.h>

#include <array>
#include <vector>

#include "platform/sdl.h"

class UiScene {
 public:
  UiScene() = default;
  UiScene(const ImDrawData& drawn, const Viewport& view);

  // Touches no pixel outside `area`.
  void Paint(const SDL_Rect& area) const;

  // Outside this rectangle the two look the same; it is empty if they do everywhere.
  SDL_Rect Difference(const UiScene& other) const;

 private:
  struct Triangle {
    std::array<SDL_Vertex, 3> corners;
    SDL_Texture* texture;
    SDL_Rect clip;

    SDL_Rect Bounds() const;
    bool SharesStateWith(const Triangle& other) const;
    bool operator==(const Triangle& other) const;
  };

  void Add(const ImDrawList& list, const Viewport& view);

  std::vector<Triangle> triangles_;
};
