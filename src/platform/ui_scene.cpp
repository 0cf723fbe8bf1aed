#include "platform/ui_scene.h"

#include <cstring>
#include <span>

namespace {

SDL_Color ToColor(ImU32 color) {
  const auto channel = [color](int shift) { return static_cast<Uint8>(color >> shift); };
  return {channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
          channel(IM_COL32_A_SHIFT)};
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), std::span(a).size_bytes()) == 0);
}

}  // namespace

UiScene::UiScene(const ImDrawData& drawn, const Viewport& view) {
  for (const ImDrawList* list : std::span(drawn.CmdLists, drawn.CmdListsCount)) Add(*list, view);
}

void UiScene::Add(const ImDrawList& list, const Viewport& view) {
  for (const ImDrawCmd& command : list.CmdBuffer) {
    const ImVec4& bounds = command.ClipRect;
    const SDL_Rect clip = view.ToOutput(bounds.x, bounds.y, bounds.z, bounds.w);
    if (SDL_RectEmpty(&clip) || command.ElemCount == 0) continue;
    batches_.push_back({.texture = static_cast<SDL_Texture*>(command.TextureId),
                        .clip = clip,
                        .firstVertex = static_cast<int>(vertices_.size() + command.VtxOffset),
                        .vertexCount = static_cast<int>(list.VtxBuffer.Size - command.VtxOffset),
                        .firstIndex = static_cast<int>(indices_.size() + command.IdxOffset),
                        .indexCount = static_cast<int>(command.ElemCount)});
  }
  for (const ImDrawVert& vertex : list.VtxBuffer) {
    vertices_.push_back({view.ToOutput(vertex.pos.x, vertex.pos.y), ToColor(vertex.col),
                         SDL_FPoint{vertex.uv.x, vertex.uv.y}});
  }
  indices_.insert(indices_.end(), list.IdxBuffer.begin(), list.IdxBuffer.end());
}

void UiScene::Paint() const {
  SDL_Renderer* renderer = Window_Renderer();
  for (const Batch& batch : batches_) {
    SDL_RenderSetClipRect(renderer, &batch.clip);
    SDL_RenderGeometry(renderer, batch.texture, &vertices_[batch.firstVertex], batch.vertexCount,
                       &indices_[batch.firstIndex], batch.indexCount);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

bool UiScene::LooksLike(const UiScene& other) const {
  return SameBytes(vertices_, other.vertices_) && indices_ == other.indices_ &&
         SameBytes(batches_, other.batches_);
}
