// Flat shapes in the current window, measured from where its cursor is.
#pragma once

#include <imgui.h>

#include <initializer_list>

class Sketch {
 public:
  void Box(ImVec2 min, ImVec2 max, ImU32 color, float rounding = 0) const {
    draw_->AddRectFilled(At(min), At(max), Faded(color), rounding);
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
  ImVec2 At(ImVec2 point) const { return ImVec2(origin_.x + point.x, origin_.y + point.y); }

  // Dimmed along with the widgets, where those are disabled.
  static ImU32 Faded(ImU32 color) { return ImGui::GetColorU32(color); }

  ImDrawList* draw_ = ImGui::GetWindowDrawList();
  ImVec2 origin_ = ImGui::GetCursorScreenPos();
};
