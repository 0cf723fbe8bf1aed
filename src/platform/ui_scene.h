// What an ImGui frame drew, kept in the renderer's own terms: to be painted again behind a message
// box, and to tell whether the next frame is worth painting at all.
#pragma once

#include <imgui.h>

#include <vector>

#include "platform/sdl.h"

class UiScene {
 public:
  UiScene() = default;
  UiScene(const ImDrawData& drawn, const Viewport& view);

  void Paint() const;
  bool LooksLike(const UiScene& other) const;

 private:
  // A run of triangles with one texture and one clipping rectangle.
  struct Batch {
    SDL_Texture* texture;
    SDL_Rect clip;
    int firstVertex;
    int vertexCount;
    int firstIndex;
    int indexCount;
  };

  void Add(const ImDrawList& list, const Viewport& view);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
};
