/*
 * Lays out the side panels from the text in g_panes, and passes clicks on to the debugger. Picking
 * a breakpoint or ticking an interrupt calls Debugger_Paint, so the panes are read afresh from the
 * machine; otherwise nothing here reads it.
 */
#include "debugger/side_panels.h"

#include <imgui.h>

#include <initializer_list>
#include <string>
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

constexpr float kListWidth = 90;
constexpr float kListHeight = 184;  // as the registers pane
constexpr float kIrqBreaksWidth = 86;
constexpr float kFieldsWidth = 142;
constexpr float kValueWidth = 8 * kCellWidth;
constexpr float kLabelGap = 4;
constexpr float kFieldHeight = 18;

// Kept as text and not as an index, so the highlight stays with its line when others come or go,
// and matches nothing once that line is gone.
std::string g_selectedBreakpoint;  // its line in the list

// The top edge of a panel that has no frame.
void ShowRule(float width) {
  // Drawing into the draw list does not move the cursor, so it is moved by hand: 1 pixel for the
  // rule and 5 of gap.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + width, at.y + 1}, kColorBorder);
  ImGui::SetCursorScreenPos({at.x, at.y + 6});
}

struct Field {
  const char* label;
  // Only borrowed, so the string must outlive the call to ShowFields.
  std::string_view value;
};

// A row for each: the label flush right, then the value.
void ShowFields(std::initializer_list<Field> fields) {
  ShowRule(kFieldsWidth);
  ImVec2 at(ImGui::GetCursorPosX() + kFieldsWidth - kValueWidth, ImGui::GetCursorPosY());
  for (const Field& field : fields) {
    ImGui::SetCursorPos({at.x - kLabelGap - ImGui::CalcTextSize(field.label).x, at.y});
    ImGui::TextUnformatted(field.label);
    ImGui::SetCursorPos(at);
    // Lasts for one value only, so that the next label is measured and drawn in the caller's font
    // again.
    const FontScope font(Font::Fixed);
    ImGui::TextUnformatted(field.value.data(), field.value.data() + field.value.size());
    at.y += kFieldHeight;
  }
}

}  // namespace

void Debugger_ShowBreakpointList() {
  const FontScope font(Font::Fixed);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, kColorPane);
  // The child takes its padding and background when it begins, so these are pushed first; the pops
  // at the end must match their number.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {kPanePaddingX, kPanePaddingY});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  ImGui::BeginChild("breakpoints", {kListWidth, kListHeight}, true,
                    ImGuiWindowFlags_AlwaysVerticalScrollbar);
  for (const std::string& line : g_panes.breakpointList) {
    if (!ImGui::Selectable(line.c_str(), line == g_selectedBreakpoint)) continue;
    g_selectedBreakpoint = line;
    // Leaves breakpointList as it is; rebuilding that list here would invalidate the loop that is
    // walking it.
    Debugger_Paint();
  }
  ImGui::EndChild();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
}

void Debugger_ShowIrqBreaks() {
  ShowRule(kIrqBreaksWidth);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 8});
  // Keeps every box at the panel's left edge; outside a group, those after the first would go back
  // to the window's margin.
  ImGui::BeginGroup();
  for (const IrqBreakBox& box : kIrqBreakBoxes) {
    // Checkbox has already flipped the entry in g_irqBreaks when it gives true.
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
