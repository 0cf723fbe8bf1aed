/*
 * Draws each icon from a few flat boxes and shapes in a space about sixteen units square.
 * Icon_Draw picks the drawing through DrawPicture, then reserves the room in the ImGui layout and
 * stays on the same line for the name. Within a drawing the order of the calls matters, because a
 * later shape covers an earlier one.
 */
#include "platform/icons.h"

#include "platform/sketch.h"
#include "platform/theme.h"

namespace {

constexpr ImU32 kFolderBack = IM_COL32(196, 146, 62, 255);
constexpr ImU32 kArchiveBody = IM_COL32(178, 136, 244, 255);
constexpr ImU32 kArchiveLid = IM_COL32(208, 178, 255, 255);

void DrawHome(const Sketch& sketch) {
  sketch.Box({3, 7}, {13, 14}, kColorText);
  sketch.Shape({{8, 0.5f}, {16, 8}, {0, 8}}, kColorAccent);
  sketch.Box({7, 10}, {10, 14}, kColorWell);
}

void DrawDrive(const Sketch& sketch) {
  sketch.Shape({{3, 2}, {13, 2}, {15, 8}, {1, 8}}, kColorDimText);
  sketch.Box({1, 8}, {15, 13}, kColorText, 1);
  sketch.Box({3, 10}, {9, 11}, kColorControl);
  sketch.Box({11, 9.5f}, {13, 11.5f}, kColorSelection);
}

void DrawFolder(const Sketch& sketch) {
  sketch.Box({1, 1}, {8, 6}, kFolderBack, 1.5f);
  sketch.Box({1, 3}, {15, 9}, kFolderBack, 1.5f);
  sketch.Box({1, 5}, {15, 14}, kColorWarning, 1.5f);
}

void DrawArchive(const Sketch& sketch) {
  sketch.Box({2, 5}, {14, 14}, kArchiveBody, 1.5f);
  sketch.Box({1, 1}, {15, 5}, kArchiveLid, 1);
  sketch.Box({6, 7}, {10, 9}, kColorWell);
}

void DrawDocument(const Sketch& sketch) {
  sketch.Shape({{3, 1}, {9, 1}, {13, 5}, {13, 14}, {3, 14}}, kColorDimText);
  sketch.Shape({{9, 1}, {13, 5}, {9, 5}}, kColorText);
}

void DrawFloppy(const Sketch& sketch) {
  sketch.Shape({{1, 1}, {13, 1}, {15, 3}, {15, 14}, {1, 14}}, kColorAccent);
  sketch.Box({4, 1}, {11, 6}, kColorControl);
  sketch.Box({8, 2}, {10, 5}, kColorText);
  sketch.Box({3, 8}, {13, 14}, kColorBrightText);
}

void DrawChip(const Sketch& sketch) {
  // The pins are strips from 2 to 13 down the whole height, at 3-4, 6-7, 9-10 and 12-13 across.
  // The body drawn next hides them between 4 and 11, which leaves stubs two units long at either
  // end. Drawn after the body, they would run across it.
  for (const float x : {2, 5, 8, 11}) sketch.Box({x + 1, 2}, {x + 2, 13}, kColorText);
  sketch.Box({1, 4}, {15, 11}, kColorDimText, 1);
  sketch.Box({1, 6}, {3, 9}, kColorControl);
}

void DrawPicture(Icon icon, const Sketch& sketch) {
  switch (icon) {
    case Icon::None: return;
    case Icon::Collapsed: return sketch.Shape({{6, 3.5f}, {11, 7.5f}, {6, 11.5f}}, kColorDimText);
    case Icon::Expanded: return sketch.Shape({{4, 5}, {12, 5}, {8, 10}}, kColorText);
    case Icon::Home: return DrawHome(sketch);
    case Icon::Drive: return DrawDrive(sketch);
    case Icon::Folder: return DrawFolder(sketch);
    case Icon::Archive: return DrawArchive(sketch);
    case Icon::Document: return DrawDocument(sketch);
    case Icon::Floppy: return DrawFloppy(sketch);
    case Icon::Chip: return DrawChip(sketch);
  }
}

}  // namespace

void Icon_Draw(Icon icon, float gap) {
  DrawPicture(icon, Sketch());
  // Sketching takes no room in the layout, so this empty item does. It comes for Icon::None as
  // well, which keeps names lined up whether or not they have a picture.
  ImGui::Dummy(ImVec2(kIconSize, ImGui::GetTextLineHeight()));
  ImGui::SameLine(0, gap);
}
