/*
 * Flattens ImGui's draw lists into triangles in output pixels, each with its texture and clip
 * rectangle, in drawing order. Painting joins neighbours that share both into one batch but does
 * not reorder them, since later triangles cover earlier ones. Comparing two scenes gives the
 * rectangle in which they differ, which can serve as the area to paint. A scene keeps texture
 * pointers without owning the textures, so they must outlive it.
 */
#include "platform/ui_scene.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <span>

namespace {

SDL_Vertex ToVertex(const ImDrawVert& vertex, const Viewport& view) {
  static_assert(IM_COL32_R_SHIFT == 0 && IM_COL32_A_SHIFT == 24);
  return {view.ToOutput(vertex.pos.x, vertex.pos.y), std::bit_cast<SDL_Color>(vertex.col),
          SDL_FPoint{vertex.uv.x, vertex.uv.y}};
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  using Bits = std::array<Uint32, sizeof(SDL_Vertex) / sizeof(Uint32)>;
  // Compares bits, not numbers. At worst 0.0 and -0.0 count as different, which costs a repaint
  // but hides no change.
  return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

}  // namespace

// With a pixel to spare for the renderer's rounding.
SDL_Rect UiScene::Triangle::Bounds() const {
  const auto& [a, b, c] = corners;
  const auto [left, right] = std::minmax({a.position.x, b.position.x, c.position.x});
  const auto [top, bottom] = std::minmax({a.position.y, b.position.y, c.position.y});
  // The clamp comes before the conversion to int, so a far-off coordinate cannot overflow. Inside
  // the clip, a triangle from 10.4 to 20.2 gives 9 and 22, a width of 13. One wholly beyond the
  // clip has both edges clamped to the same value and comes out empty.
  const auto x = [this](float v) -> int { return std::clamp<float>(v, clip.x, clip.x + clip.w); };
  const auto y = [this](float v) -> int { return std::clamp<float>(v, clip.y, clip.y + clip.h); };
  return {x(left - 1), y(top - 1), x(right + 2) - x(left - 1), y(bottom + 2) - y(top - 1)};
}

bool UiScene::Triangle::SharesStateWith(const Triangle& other) const {
  return texture == other.texture && SDL_RectEquals(&clip, &other.clip);
}

bool UiScene::Triangle::operator==(const Triangle& other) const {
  return SharesStateWith(other) && std::ranges::equal(corners, other.corners, SameVertex);
}

UiScene::UiScene(const ImDrawData& drawn, const Viewport& view) {
  triangles_.reserve(drawn.TotalIdxCount / 3);
  for (const ImDrawList* list : std::span(drawn.CmdLists, drawn.CmdListsCount)) Add(*list, view);
}

void UiScene::Add(const ImDrawList& list, const Viewport& view) {
  for (const ImDrawCmd& command : list.CmdBuffer) {
    const ImVec4& bounds = command.ClipRect;
    const SDL_Rect clip = view.ToOutput(bounds.x, bounds.y, bounds.z, bounds.w);
    if (SDL_RectEmpty(&clip)) continue;
    const auto corner = [&](unsigned i) {
      return ToVertex(list.VtxBuffer[command.VtxOffset + list.IdxBuffer[command.IdxOffset + i]],
                      view);
    };
    for (unsigned i = 0; i < command.ElemCount; i += 3) {
      triangles_.push_back({{corner(i), corner(i + 1), corner(i + 2)},
                            static_cast<SDL_Texture*>(command.TextureId),
                            clip});
    }
  }
}

void UiScene::Paint(const SDL_Rect& area) const {
  SDL_Renderer* renderer = Window_Renderer();
  std::vector<SDL_Vertex> batch;
  // The inner loop takes at least `first`, which shares its state with itself, so each round moves
  // on. The `continue` below still runs batch.clear().
  for (auto triangle = triangles_.begin(); triangle != triangles_.end(); batch.clear()) {
    const Triangle& first = *triangle;
    for (; triangle != triangles_.end() && triangle->SharesStateWith(first); ++triangle) {
      const SDL_Rect bounds = triangle->Bounds();
      if (!SDL_HasIntersection(&bounds, &area)) continue;
      batch.insert(batch.end(), triangle->corners.begin(), triangle->corners.end());
    }
    SDL_Rect clip{};
    // This clip is what holds a triangle that straddles the edge of `area` inside it.
    if (batch.empty() || !SDL_IntersectRect(&first.clip, &area, &clip)) continue;
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_RenderGeometry(renderer, first.texture, batch.data(), batch.size(), nullptr, 0);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

// What is left of both when their common beginning and their common end are taken away.
SDL_Rect UiScene::Difference(const UiScene& other) const {
  const std::vector<Triangle>& theirs = other.triangles_;
  const auto [ourFirst, theirFirst] = std::ranges::mismatch(triangles_, theirs);
  // The backward search stops where the forward one did, so no triangle is matched twice. With A B
  // C against A C, the forward search stops after A, the backward one takes C, and only B is left.
  const auto [ourLast, theirLast] =
      std::mismatch(triangles_.rbegin(), std::reverse_iterator(ourFirst), theirs.rbegin(),
                    std::reverse_iterator(theirFirst));
  SDL_Rect difference{};
  const auto include = [&difference](const Triangle& triangle) {
    const SDL_Rect bounds = triangle.Bounds();
    // SDL_UnionRect ignores an empty side, so the zero rectangle at the start does not pull the
    // origin into the result.
    SDL_UnionRect(&difference, &bounds, &difference);
  };
  std::for_each(ourFirst, ourLast.base(), include);
  std::for_each(theirFirst, theirLast.base(), include);
  return difference;
}
