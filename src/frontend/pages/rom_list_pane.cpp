/*
 * Draws the ROM image list with its buttons and status text, and hands the user's actions to the
 * functions of options.h. The rows are fetched afresh for each redraw, so the pane remembers just
 * the selected id and the file chooser. The buttons act on that id, and files picked in the
 * chooser are added once the section is closed.
 */
#include "frontend/pages/rom_list_pane.h"

#include <algorithm>
#include <cmath>

#include "frontend/absent_files.h"
#include "frontend/pages/options.h"
#include "frontend/rom_image_list.h"
#include "platform/file_chooser_dialog.h"
#include "platform/icons.h"
#include "platform/list_view.h"
#include "platform/ui.h"
#include "platform/widgets.h"

namespace {

// In the order of RomListRow::cells, which DrawCell indexes by column.
constexpr ListColumn kRomListColumns[] = {{"Filename"},  {"Type", 74}, {"Base", 62},
                                          {"Ver", 30},   {"Date", 76}, {"Country", 208},
                                          {"Active", 42}};
constexpr float kButtonWidth = 96;

// An id and not a row number, because adding or deleting an image shifts the sorted rows.
int g_selectedId = RomImageList::kNoImage;
FileChooserDialog g_chooser;

void DrawCell(const RomListRow& row, int column) {
  if (column == 0) Icon_Draw(Icon::Chip);
  const bool active = g_romImageList.IsActive(row.id);
  // Active wins over absent, and absent over the normal colour.
  Widget_Text(row.cells[column], active ? kColorGood : row.absent ? kColorDimText : kColorText);
}

void DrawList() {
  const std::vector<RomListRow> rows = Options_RomListRows();
  // After a delete the id is in no row; the cursor is then -1 and nothing is marked.
  const auto selected = std::ranges::find(rows, g_selectedId, &RomListRow::id);
  const ImVec2 room = ImGui::GetContentRegionAvail();
  // The height leaves room below for one row of buttons and the spacing above it. The cells are
  // drawn from the local rows, by reference.
  const std::optional<ListPick> pick = ListView_Draw({
      .id = "images",
      .size = ImVec2(room.x, room.y - kButtonHeight - ImGui::GetStyle().ItemSpacing.y),
      .columns = kRomListColumns,
      .rowCount = static_cast<int>(rows.size()),
      .cursor = selected != rows.end() ? static_cast<int>(selected - rows.begin()) : -1,
      .emptyText = "Add a TOS image, select it, and press Set Active.",
      .drawCell = [&](int row, int column) { DrawCell(rows[row], column); },
  });
  // Looked up in the same rows that were drawn, so the pick cannot hit another image.
  if (pick) g_selectedId = rows[pick->row].id;
}

// A button that Alt and its first letter, which is underlined, press too.
bool ShortcutButton(const char* label) {
  const bool clicked = ImGui::Button(label, ImVec2(kButtonWidth, kButtonHeight));
  const ImVec2 text = ImGui::CalcTextSize(label);
  const ImVec2 min = ImGui::GetItemRectMin();
  // Finds where the centred label begins: text 30 wide starts (96 - 30) / 2 = 33 in. The line
  // below it is as wide as the first letter and one pixel high.
  const ImVec2 start(min.x + std::floor((kButtonWidth - text.x) / 2),
                     min.y + std::floor((kButtonHeight + text.y) / 2) - 1);
  const ImVec2 end(start.x + ImGui::CalcTextSize(label, label + 1).x, start.y + 1);
  ImGui::GetWindowDrawList()->AddRectFilled(start, end, kColorText);

  const std::optional<KeyPress> press = Ui_KeyPress();
  // The labels need different first letters, in capitals as the key is compared. While the chooser
  // is open, the shortcuts are ignored.
  return clicked || (press && press->alt && press->key == Key{label[0]} && !g_chooser.IsOpen());
}

void DrawButtons() {
  if (ShortcutButton("Add")) g_chooser.Open();
  ImGui::SameLine();
  // With nothing selected, or an id that has been deleted, the call finds no image and returns
  // without a change.
  if (ShortcutButton("Set Active")) Options_SetActiveRomImage(g_selectedId);
  ImGui::SameLine();
  if (ShortcutButton("Delete")) Options_DeleteRomImage(g_selectedId);
}

const char* Hint(int id) {
  // Asked first, since an absent image has a hint of its own whatever its kind. An unknown id
  // gives null, which means no hint.
  if (AbsentFiles_FindRom(id)) return "Kept in the settings until it is deleted.";
  const std::optional<RomImageKind> kind = g_romImageList.GetKind(id);
  if (!kind) return nullptr;
  return kind == RomImageKind::Tos ? "Set Active loads this TOS and resets the machine."
                                   : "A cartridge goes in or out when Orvel next starts.";
}

// The error line, where the hint for the selected image is when there is nothing to report.
void DrawStatus() {
  const char* hint = Hint(g_selectedId);
  const std::string error = Options_ErrorLine();
  // Leaves before the cursor is moved to the buttons' line.
  if (hint == nullptr && error.empty()) return;
  ImGui::SameLine(0, kMargin);
  // Lowered by the frame padding, to level the text with the labels inside the buttons.
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + ImGui::GetStyle().FramePadding.y);
  if (!error.empty()) return Widget_Text(error, kColorError, TextCut::End);
  Widget_Text(hint, kColorDimText);
}

}  // namespace

void RomListPane_Open() {
  g_selectedId = RomImageList::kNoImage;
  // Clears only the page's own message; Options_ErrorLine may still fall back on the report from
  // start-up.
  g_optionsError.clear();
}

void RomListPane_Draw(const PageArea& area) {
  {
    const AreaScope section = AreaScope::Section("ROM Images :", area);
    DrawList();
    DrawButtons();
    DrawStatus();
  }
  // Runs at each redraw. An empty result changes neither the list nor the error line, and added
  // images appear at the next redraw, as the list is already drawn.
  Options_AddRomImages(g_chooser.Draw("Add TOS or cartridge images"));
}
