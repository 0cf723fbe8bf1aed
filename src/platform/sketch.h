// Flat shapes on a grid of the drawing's own, placed and scaled onto the current window.
#pragma once

#include <imgui.h>

#include <initializer_list>

class Sketch {
 public:
  // The grid starts at the window's cursor, and has `scale` logical pixels to a unit.
  explicit Sketch(float scale = 1) : origin_(ImGui::GetCursorScreenPos()), scale_(scale) {}

  void Box(ImVec2 min, ImVec2 max, ImU32 color, float rounding = 0) const {
    draw_->AddRectFilled(At(min), At(max), Faded(color), rounding * scale_);
  }

  // The corners of a convex shape, clockwise.
  void Shape(std::initializer_list<ImVec2> corners, ImU32 color) const {
    for (const ImVec2& corner : corners) draw_->PathLineTo(At(corner));
    draw_->PathFillConvex(Faded(color));
  }

  void CentredText(ImVec2 centre, const char* text, ImU32 color) const {
    const ImVec2 size = ImGui::CalcTextSize(text);
    draw_->AddText(ImVec2(At(centre).x - size.x / 2, At(centre).y - size.y / 2), Faded(color),
                   text);
  }

 private:
  ImVec2 At(ImVec2 point) const {
    return ImVec2(origin_.x + point.x * scale_, origin_.y + point.y * scale_);
  }

  // Dimmed along with the widgets, where those are disabled.
  static ImU32 Faded(ImU32 color) { return ImGui::GetColorU32(color); }

  ImDrawList* draw_ = ImGui::GetWindowDrawList();
  ImVec2 origin_;
  float scale_;
};
