#include "frontend/menu_bar.h"

#include <imgui.h>

#include <array>

#include "frontend/menu_art.h"
#include "platform/theme.h"

namespace {

constexpr float kButtonTop = 16;
constexpr float kButtonBottom = 48;
constexpr float kButtonRounding = 7;
constexpr float kIconGap = 7;

struct ButtonLook {
  const char* label;
  float left;
  float right;
  MenuIcon icon;
};

// In the order of MenuButton.
constexpr std::array<ButtonLook, 6> kButtons = {{
    {"Debugger", 176, 288, MenuArt_DrawBug},
    {"Disk Manager", 290, 428, MenuArt_DrawDisk},
    {"Options", 430, 528, MenuArt_DrawSliders},
    {"Recorder", 530, 638, MenuArt_DrawRecord},
    {"Run", 650, 718, MenuArt_DrawPlay},
    {"Quit", 724, 792, MenuArt_DrawPower},
}};

struct ButtonColors {
  ImU32 plate;
  ImU32 icon;
  ImU32 label;
};

ButtonColors ColorsOf(MenuButton button, bool lit) {
  if (button == MenuButton::Run) {
    return {lit ? kColorText : kColorAccent, kColorWell, kColorWell};
  }
  if (!lit) return {IM_COL32_BLACK_TRANS, kColorDimText, kColorText};
  return {WithAlpha(kColorAccent, 40), button == MenuButton::Quit ? kColorError : kColorAccent,
          kColorBrightText};
}

void DrawButton(MenuButton button, const ButtonLook& look, bool lit) {
  const FontScope font(button == MenuButton::Run ? Font::Heading : Font::Body);
  const ButtonColors colors = ColorsOf(button, lit);
  const ImVec2 text = ImGui::CalcTextSize(look.label);
  const int left = (look.left + look.right - kMenuIconSize - kIconGap - text.x) / 2;
  const float middle = (kButtonTop + kButtonBottom) / 2;

  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddRectFilled({look.left, kButtonTop}, {look.right, kButtonBottom}, colors.plate,
                     kButtonRounding);
  look.icon(list, {left + kMenuIconSize / 2, middle}, colors.icon);
  list.AddText({left + kMenuIconSize + kIconGap, middle - text.y / 2}, colors.label, look.label);
}

void MarkOpenTab(const ButtonLook& look) {
  constexpr float kInset = 8;
  constexpr float kThickness = 3;
  ImGui::GetWindowDrawList()->AddRectFilled({look.left + kInset, kMenuBarHeight - kThickness},
                                            {look.right - kInset, kMenuBarHeight}, kColorAccent);
}

bool IsHovered(const ButtonLook& look) {
  ImGui::SetCursorScreenPos({look.left, kButtonTop});
  ImGui::InvisibleButton(look.label, {look.right - look.left, kButtonBottom - kButtonTop});
  return ImGui::IsItemHovered();
}

}  // namespace

std::optional<MenuButton> MainWindow_MenuBarProc(Tab openTab) {
  MenuArt_DrawBanner(*ImGui::GetWindowDrawList(), {kPageWidth, kMenuBarHeight});
  std::optional<MenuButton> clicked;
  for (int i = 0; i < std::ssize(kButtons); ++i) {
    const bool isOpen = Tab{i} == openTab;
    const bool hovered = IsHovered(kButtons[i]);
    DrawButton(MenuButton{i}, kButtons[i], isOpen || hovered);
    if (isOpen) MarkOpenTab(kButtons[i]);
    if (hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Left)) clicked = MenuButton{i};
  }
  return clicked;
}
