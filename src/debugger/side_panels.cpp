#include "debugger/side_panels.h"

#include <initializer_list>
#include <string_view>

#include "debugger/pane_widgets.h"
#include "debugger/panes.h"
#include "debugger/stop_conditions.h"
#include "platform/theme.h"

namespace {

struct IrqBreakBox {
  const char* label;
  FrameEvent source;
};

constexpr IrqBreakBox kIrqBreakBoxes[] = {
    {"Timer A", FrameEvent::TimerA}, {"Timer B", FrameEvent::TimerB},
    {"Timer C", FrameEvent::TimerC}, {"Timer D", FrameEvent::TimerD},
    {"VBL", FrameEvent::Vbl},        {"HBL", FrameEvent::Hbl},
    {"ACIA", FrameEvent::Acia},      {"FDC", FrameEvent::Fdc},
};

constexpr float kLabelWidth = 74;
constexpr float kLabelGap = 5;

struct Field {
  const char* label;
  std::string_view value;
};

// A row of cells for each: the label flush right, then the value.
void ShowFields(std::initializer_list<Field> fields) {
  ImVec2 at = ImGui::GetCursorPos();
  for (const Field& field : fields) {
    ImGui::SetCursorPos({at.x + kLabelWidth - ImGui::CalcTextSize(field.label).x, at.y});
    ImGui::TextUnformatted(field.label);
    ImGui::SetCursorPos({at.x + kLabelWidth + kLabelGap, at.y});
    const FontScope font(Font::Fixed);
    ImGui::TextUnformatted(field.value.data(), field.value.data() + field.value.size());
    at.y += kCellHeight;
  }
}

}  // namespace

void Debugger_ShowBreakpointList(ImVec2 size) {
  const FontScope font(Font::Fixed);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, kColorPane);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {kPanePaddingX, kPanePaddingY});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  ImGui::BeginChild("breakpoints", size, true, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  for (const std::string& line : g_panes.breakpointList) ImGui::TextUnformatted(line.c_str());
  ImGui::EndChild();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
}

void Debugger_ShowIrqBreaks() {
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {1, 1});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 6});
  ImGui::BeginGroup();
  for (const IrqBreakBox& box : kIrqBreakBoxes) {
    if (ImGui::Checkbox(box.label, &Debugger_IrqBreak(box.source))) Debugger_Paint();
  }
  ImGui::EndGroup();
  ImGui::PopStyleVar(2);
}

void Debugger_ShowFdcFields() {
  const FdcInfo& fdc = g_panes.fdc;
  ShowFields(
      {{"Track :", fdc.track}, {"Sector :", fdc.sector}, {"Data :", fdc.data}, {"Command :", ""}});
}

void Debugger_ShowDmaFields() {
  const FdcInfo& fdc = g_panes.fdc;
  ShowFields({{"Direction :", fdc.direction},
              {"Address :", fdc.address},
              {"Enabled :", fdc.enabled},
              {"Block Size :", fdc.blockSize}});
}
