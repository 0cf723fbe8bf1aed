/*
 * Paints the menu bar's icons and banner as plain shapes in an ImGui draw list, without image
 * files. Each icon is laid out in pixels from its centre, with y growing downwards, and Pen adds
 * the centre and the colour. Shapes cover those drawn before them, so the order of calls matters.
 */
#include "frontend/menu_art.h"

#include <numbers>

#include "platform/emblem.h"
#include "platform/theme.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStroke = 1.6f;

constexpr ImU32 kBannerTop = IM_COL32(33, 37, 68, 255);
constexpr ImU32 kBannerBottom = IM_COL32(21, 23, 43, 255);
constexpr float kEmblemRadius = 18;
constexpr float kEmblemX = 34;
constexpr float kTitleX = 62;

// Shapes in one colour, placed from an icon's centre.
struct Pen {
  ImDrawList& list;
  ImVec2 center;
  ImU32 color;

  ImVec2 At(float x, float y) const { return {center.x + x, center.y + y}; }

  void Box(float x1, float y1, float x2, float y2, float rounding = 0) const {
    list.AddRectFilled(At(x1, y1), At(x2, y2), color, rounding);
  }
  void Dot(float x, float y, float radius) const { list.AddCircleFilled(At(x, y), radius, color); }
  void Line(float x1, float y1, float x2, float y2) const {
    list.PathLineTo(At(x1, y1));
    list.PathLineTo(At(x2, y2));
    // Stroking also empties the list's path, so the next shape starts afresh.
    list.PathStroke(color, ImDrawFlags_None, kStroke);
  }
  // Angles are in radians from the right, running clockwise because y points down.
  void Arc(float radius, float from, float to) const {
    list.PathArcTo(center, radius, from, to, 32);
    list.PathStroke(color, ImDrawFlags_None, kStroke);
  }
};

ImU32 ToColor(EmblemColor color) { return IM_COL32(color.red, color.green, color.blue, 255); }

// The whole ring is drawn for each bar, clipped to it.
void DrawEmblem(ImDrawList& list, ImVec2 center) {
  // The bars share the emblem's height of 36 pixels, so six of them would get 6 each.
  constexpr float kBarHeight = 2 * kEmblemRadius / kEmblemBars.size();
  constexpr float kThickness = kEmblemRadius * (1 - kEmblemHole);
  float top = center.y - kEmblemRadius;
  for (const EmblemColor color : kEmblemBars) {
    list.PushClipRect({0, top}, {2 * center.x, top + kBarHeight * (1 - kEmblemGap)});
    // A circle's line is centred on its radius, so half the thickness is taken off to put the
    // outer edge at kEmblemRadius. With a hole of 0.5 the line is 9 thick at radius 13.5 and
    // covers 9 to 18.
    list.AddCircle(center, kEmblemRadius - kThickness / 2, ToColor(color), 48, kThickness);
    list.PopClipRect();
    top += kBarHeight;
  }
}

// The emblem's colours, running into one another along the top edge.
void DrawRibbon(ImDrawList& list, float width) {
  constexpr float kHeight = 2;
  // Each stretch runs between two neighbouring colours, so there is one fewer than there are bars,
  // and at least two bars are needed.
  const float step = width / (kEmblemBars.size() - 1);
  for (size_t i = 0; i + 1 < kEmblemBars.size(); ++i) {
    const ImU32 left = ToColor(kEmblemBars[i]);
    const ImU32 right = ToColor(kEmblemBars[i + 1]);
    list.AddRectFilledMultiColor({i * step, 0}, {(i + 1) * step, kHeight}, left, right, right,
                                 left);
  }
}

void DrawTitle(ImDrawList& list, float middle) {
  // Set before the size is read below, since the title is centred by half the height of this font.
  const FontScope font(Font::Logo);
  list.AddText({kTitleX, middle - ImGui::GetFontSize() / 2}, kColorText, "Orvel");
}

}  // namespace

void MenuArt_DrawBug(ImDrawList& list, ImVec2 center, ImU32 color) {
  const Pen pen{list, center, color};
  pen.Dot(0, -5, 2.8f);
  pen.Box(-4, -3, 4, 7, 3.5f);
  // Multiplying x by the side mirrors the legs: the line to (7, -4) also goes to (-7, -4).
  for (const float side : {-1.0f, 1.0f}) {
    pen.Line(3 * side, -1, 7 * side, -4);
    pen.Box(3 * side, 1, 8 * side, 2);
    pen.Line(3 * side, 4, 7 * side, 7);
  }
}

void MenuArt_DrawDisk(ImDrawList& list, ImVec2 center, ImU32 color) {
  const Pen body{list, center, color};
  // The openings are painted in the banner's lower colour, not left out, so they would show on a
  // different background.
  const Pen cut{list, center, kBannerBottom};
  body.Box(-7, -7, 7, 7, 2);
  cut.Box(-4, -6, 4, -2);  // the shutter
  body.Box(1, -6, 3, -3);
  cut.Box(-5, 1, 5, 6);  // the label
}

void MenuArt_DrawSliders(ImDrawList& list, ImVec2 center, ImU32 color) {
  const Pen pen{list, center, color};
  // The half pixels put each bar on whole ones: a knob at -5.5 gives a bar from -6 to -5.
  for (const ImVec2 knob : {ImVec2(3, -5.5f), ImVec2(-3, -0.5f), ImVec2(2, 4.5f)}) {
    pen.Box(-7, knob.y - 0.5f, 7, knob.y + 0.5f);
    pen.Dot(knob.x, knob.y, 2.3f);
  }
}

void MenuArt_DrawRecord(ImDrawList& list, ImVec2 center, ImU32 color) {
  const Pen pen{list, center, color};
  pen.Arc(6.6f, 0, 2 * kPi);
  pen.Dot(0, 0, 3.4f);
}

void MenuArt_DrawPlay(ImDrawList& list, ImVec2 center, ImU32 color) {
  const Pen pen{list, center, color};
  // The corners run clockwise, as ImGui's smoothing of filled edges expects.
  list.AddTriangleFilled(pen.At(-4, -6), pen.At(7, 0), pen.At(-4, 6), color);
}

void MenuArt_DrawPower(ImDrawList& list, ImVec2 center, ImU32 color) {
  const Pen pen{list, center, color};
  // The arc covers 1.56 pi and leaves a gap of 0.44 pi around 1.5 pi, which is straight up, where
  // the bar stands.
  pen.Arc(6, -0.28f * kPi, 1.28f * kPi);
  pen.Box(-1, -8, 1, 0);
}

void MenuArt_DrawBanner(ImDrawList& list, ImVec2 size) {
  // The background comes first, or it would cover the rest.
  list.AddRectFilledMultiColor({0, 0}, size, kBannerTop, kBannerTop, kBannerBottom, kBannerBottom);
  list.AddRectFilled({0, size.y - 1}, size, kColorBorder);
  DrawRibbon(list, size.x);
  DrawEmblem(list, {kEmblemX, size.y / 2});
  DrawTitle(list, size.y / 2);
}
