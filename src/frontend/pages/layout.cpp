#include "frontend/pages/layout.h"

#include "platform/widgets.h"

namespace {

const ImVec2 kCardPadding(12, 10);
constexpr float kCardRounding = 6;
const ImVec2 kBoxPadding(1, 1);

void BeginArea(const char* id, const PageArea& area, ImU32 background, bool border) {
  ImGui::SetCursorPos(ImVec2(area.x, area.y));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, background);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, kCardPadding);  // applies only with a border
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, kCardRounding);
  ImGui::BeginChild(id, ImVec2(area.width, area.height), border,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
}

}  // namespace

AreaScope AreaScope::Section(const char* title, const PageArea& area, ImU32 titleColor) {
  BeginArea(title, area, IM_COL32_BLACK_TRANS, /*border=*/false);
  Theme_SectionHeading(title, titleColor);
  return {};
}

AreaScope AreaScope::Card(const char* id, const PageArea& area) {
  BeginArea(id, area, kColorPanel, /*border=*/true);
  return {};
}

void Layout_GroupLabel(const char* label) { Widget_Text(label, kColorDimText); }

bool Layout_CheckBox(const char* label, bool& checked) {
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, kBoxPadding);
  const bool clicked = ImGui::Checkbox(label, &checked);
  ImGui::PopStyleVar();
  return clicked;
}

bool Layout_RadioButton(const char* label, bool chosen) {
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, kBoxPadding);
  const bool clicked = ImGui::RadioButton(label, chosen);
  ImGui::PopStyleVar();
  return clicked;
}

void Layout_DisabledCheckBox(const char* label) {
  const DisabledScope disabled;
  bool checked = false;
  Layout_CheckBox(label, checked);
}
