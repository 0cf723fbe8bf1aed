// The look of the pages: their colours and fonts, and the few widgets that they share. All sizes
// are logical pixels, of which the window has 800x600 however large it is on the screen.
#pragma once

#include <imgui.h>

// The area of a page, under the menu bar.
inline constexpr float kPageWidth = 800;
inline constexpr float kPageHeight = 536;

inline constexpr ImU32 kColorText = IM_COL32(200, 200, 255, 255);
inline constexpr ImU32 kColorBrightText = IM_COL32(240, 242, 255, 255);
inline constexpr ImU32 kColorDimText = IM_COL32(128, 132, 176, 255);
inline constexpr ImU32 kColorPage = IM_COL32(17, 19, 32, 255);
inline constexpr ImU32 kColorWell = IM_COL32(10, 11, 20, 255);     // lists, panes and previews
inline constexpr ImU32 kColorPanel = IM_COL32(25, 28, 46, 255);    // cards and dialogs
inline constexpr ImU32 kColorControl = IM_COL32(41, 46, 76, 255);  // buttons and boxes at rest
inline constexpr ImU32 kColorBorder = IM_COL32(50, 55, 90, 255);
inline constexpr ImU32 kColorSelection = IM_COL32(54, 70, 140, 255);
inline constexpr ImU32 kColorAccent = IM_COL32(122, 152, 255, 255);
inline constexpr ImU32 kColorGood = IM_COL32(104, 214, 158, 255);
inline constexpr ImU32 kColorWarning = IM_COL32(244, 192, 98, 255);
inline constexpr ImU32 kColorError = IM_COL32(244, 112, 122, 255);

constexpr ImU32 WithAlpha(ImU32 color, ImU32 alpha) {
  return (color & ~IM_COL32_A_MASK) | alpha << IM_COL32_A_SHIFT;
}

enum class Font {
  Body,     // proportional, 15 pixels a line; the current font unless another is pushed
  Heading,  // bold, 15 pixels a line
  Fixed,    // a cell of kCellWidth x kCellHeight for each character; code page 1252 only
  Logo,     // large and bold; ASCII only
};

inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

ImFont* Theme_Font(Font font);

// Fills the atlas with fonts that are sharp at `scale` screen pixels to a logical one.
void Theme_LoadFonts(ImFontAtlas& atlas, float scale);

// Styles the current ImGui context.
void Theme_Apply();

// A title with a rule under it, as wide as the room that is left.
void Theme_SectionHeading(const char* title, ImU32 color = kColorText);

// The widgets drawn while it lives use the font.
class FontScope {
 public:
  explicit FontScope(Font font) { ImGui::PushFont(Theme_Font(font)); }
  ~FontScope() { ImGui::PopFont(); }
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;
};

// The widgets drawn while it lives are dimmed and deaf, if `disabled`.
class DisabledScope {
 public:
  explicit DisabledScope(bool disabled = true) { ImGui::BeginDisabled(disabled); }
  ~DisabledScope() { ImGui::EndDisabled(); }
  DisabledScope(const DisabledScope&) = delete;
  DisabledScope& operator=(const DisabledScope&) = delete;
};
