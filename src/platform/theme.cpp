/*
 * Builds the fonts, colours and spacing that the pages share. Theme_LoadFonts sets up four fonts
 * at screen scale in an atlas, and Theme_Font relies on their order to turn a `Font` into an
 * index. Theme_Apply writes palette and measures into the current context's style, in logical
 * pixels. Theme_SectionHeading draws with the heading font that was loaded.
 */
#include "platform/theme.h"

#include <imgui_freetype.h>

#include <span>
#include <utility>

#include "platform/font_files.h"

namespace {

constexpr float kBodySize = 15;
constexpr float kLogoSize = 28;

// Pairs of first and last character.
constexpr ImWchar kAscii[] = {0x0020, 0x007E, 0};
// ImGui keeps the pointer and not a copy, so a range table must outlive the building of the atlas.
// The closing 0 ends the list.
constexpr ImWchar kCodePage1252[] = {
    0x0020, 0x0192,  // Latin
    0x02C6, 0x02DC,  // accents
    0x2013, 0x203A,  // dashes, quotes and dots
    0x20AC, 0x20AC,  // the euro
    0x2122, 0x2122,  // the trade mark
    0x25A1, 0x25A1,  // a box, for the codes that have no character
    0,
};
constexpr ImWchar kFileNames[] = {
    0x0020, 0x024F,  // Latin, with its accented letters
    0x0370, 0x052F,  // Greek and Cyrillic
    0x1E00, 0x1EFF,  // more accented Latin
    0x2010, 0x2027,  // dashes, quotes and dots
    0x20AC, 0x20AC,  // the euro
    0x2190, 0x2193,  // arrows
    0xFFFD, 0xFFFD,  // stands in for all the others
    0,
};

constexpr ImU32 kClear = IM_COL32_BLACK_TRANS;
constexpr ImU32 kControlHovered = IM_COL32(58, 66, 112, 255);
constexpr ImU32 kControlActive = IM_COL32(74, 92, 172, 255);

// Roles that are not listed keep ImGui's default colour.
constexpr std::pair<ImGuiCol, ImU32> kColors[] = {
    {ImGuiCol_Text, kColorText},
    {ImGuiCol_TextDisabled, kColorDimText},
    {ImGuiCol_TextSelectedBg, WithAlpha(kColorAccent, 90)},
    {ImGuiCol_WindowBg, kColorPage},
    {ImGuiCol_ChildBg, kClear},
    {ImGuiCol_PopupBg, kColorPanel},
    {ImGuiCol_ModalWindowDimBg, WithAlpha(kColorWell, 170)},
    {ImGuiCol_Border, kColorBorder},
    {ImGuiCol_Separator, kColorBorder},
    {ImGuiCol_SeparatorHovered, kControlActive},
    {ImGuiCol_SeparatorActive, kColorAccent},
    {ImGuiCol_TitleBg, kColorControl},
    {ImGuiCol_TitleBgActive, kColorControl},
    {ImGuiCol_FrameBg, kColorControl},
    {ImGuiCol_FrameBgHovered, kControlHovered},
    {ImGuiCol_FrameBgActive, kControlActive},
    {ImGuiCol_CheckMark, kColorAccent},
    {ImGuiCol_Button, kColorControl},
    {ImGuiCol_ButtonHovered, kControlHovered},
    {ImGuiCol_ButtonActive, kControlActive},
    {ImGuiCol_Header, kColorSelection},
    {ImGuiCol_HeaderHovered, WithAlpha(kControlActive, 130)},
    {ImGuiCol_HeaderActive, kControlActive},
    {ImGuiCol_ScrollbarBg, kClear},
    {ImGuiCol_ScrollbarGrab, kColorBorder},
    {ImGuiCol_ScrollbarGrabHovered, kControlHovered},
    {ImGuiCol_ScrollbarGrabActive, kControlActive},
    {ImGuiCol_TableHeaderBg, kColorPanel},
    {ImGuiCol_TableBorderStrong, kColorBorder},
    {ImGuiCol_TableBorderLight, kColorControl},
    {ImGuiCol_TableRowBgAlt, WithAlpha(kColorText, 8)},
    {ImGuiCol_NavHighlight, kClear},
};

void AddFont(ImFontAtlas& atlas, std::span<const uint8_t> file, float size, const ImWchar* ranges,
             float cellWidth = 0) {
  ImFontConfig config;
  // Otherwise the atlas would free memory that it did not allocate.
  config.FontDataOwnedByAtlas = false;
  config.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  if (cellWidth > 0) config.GlyphMinAdvanceX = config.GlyphMaxAdvanceX = cellWidth;
  atlas.AddFontFromMemoryTTF(const_cast<uint8_t*>(file.data()), static_cast<int>(file.size()), size,
                             &config, ranges);
}

}  // namespace

ImFont* Theme_Font(Font font) { return ImGui::GetIO().Fonts->Fonts[static_cast<int>(font)]; }

// In the order of `Font`.
void Theme_LoadFonts(ImFontAtlas& atlas, float scale) {
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  // Leaves out ImGui's own mouse cursor shapes and its ready-made line textures, which saves room
  // in the atlas; lines are then drawn as polygons.
  atlas.Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
  AddFont(atlas, FontFiles_Sans(), kBodySize * scale, kFileNames);
  AddFont(atlas, FontFiles_SansBold(), kBodySize * scale, kFileNames);
  AddFont(atlas, FontFiles_Mono(), kCellHeight * scale, kCodePage1252, kCellWidth * scale);
  AddFont(atlas, FontFiles_SansBold(), kLogoSize * scale, kAscii);
}

void Theme_Apply() {
  ImGuiStyle& style = ImGui::GetStyle();
  for (const auto& [role, color] : kColors) style.Colors[role] = ImColor(color);
  style.WindowPadding = {14, 12};
  style.WindowRounding = 8;
  style.PopupRounding = 6;
  style.ChildRounding = 4;
  style.FramePadding = {8, 3};
  style.FrameRounding = 4;
  style.ItemSpacing = {8, 6};
  style.ItemInnerSpacing = {6, 4};
  style.ScrollbarSize = 12;
  // Multiplies the alpha inside a DisabledScope, also for colours that pass through
  // ImGui::GetColorU32.
  style.DisabledAlpha = 0.4f;
}

void Theme_SectionHeading(const char* title, ImU32 color) {
  constexpr float kRuleGap = 4;
  const FontScope font(Font::Heading);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // A line of text, the gap and a rule one pixel high: 15 + 4 + 1 = 20, so the rule fills the last
  // row, from 19 to 20.
  const ImVec2 size(ImGui::GetContentRegionAvail().x, ImGui::GetFontSize() + kRuleGap + 1);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddText(at, ImGui::GetColorU32(color), title);
  list.AddRectFilled({at.x, at.y + size.y - 1}, {at.x + size.x, at.y + size.y},
                     ImGui::GetColorU32(kColorBorder));
  // Drawing into the list does not move the layout cursor, so this reserves the room; without it
  // the next widget would land on the heading.
  ImGui::Dummy(size);
}
