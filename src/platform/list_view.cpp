/*
 * Draws a framed table and reports the row picked by mouse or key, without changing the selection
 * itself: the caller moves the cursor and passes it in with the next redraw. ListView_Draw lays
 * out the frame, DrawTable opens the scrolling table, and DrawContents draws the header and rows
 * before it looks at the keys and sets the scroll position. Row height is fixed, and paging,
 * clipping and scrolling all calculate with it.
 */
#include "platform/list_view.h"

#include <algorithm>

#include "platform/sketch.h"
#include "platform/ui.h"
#include "platform/widgets.h"

namespace {

// A cell with taller contents would stretch its row, and the scroll positions worked out from this
// height would no longer fit.
constexpr float kRowHeight = 21;
const ImVec2 kCellPadding(6, 3);
constexpr float kInset = 2;  // of the rows, within the frame

// The first column speaks for all of them, and there must be at least one.
bool HasHeader(const ListView& list) { return list.columns.front().title != nullptr; }

int RowsInView(const ListView& list) {
  // Whole rows only, without the header: a list 200 high has room for 196 / 21, so 9 rows, or 8
  // below a header.
  return static_cast<int>((list.size.y - 2 * kInset) / kRowHeight) - (HasHeader(list) ? 1 : 0);
}

void DrawEmptyText(const ListView& list) {
  const float top = HasHeader(list) ? kRowHeight : 0;
  Sketch().CentredText({list.size.x / 2, (top + list.size.y) / 2}, list.emptyText, kColorDimText);
}

void DrawHeader(const ListView& list) {
  for (const ListColumn& column : list.columns) {
    const auto sizing =
        column.width > 0 ? ImGuiTableColumnFlags_WidthFixed : ImGuiTableColumnFlags_WidthStretch;
    ImGui::TableSetupColumn(column.title, sizing, column.width);
  }
  if (!HasHeader(list)) return;
  // Keeps the header in place while the rows scroll. ImGui wants this before the first row.
  ImGui::TableSetupScrollFreeze(0, 1);
  ImGui::TableNextRow(ImGuiTableRowFlags_Headers, kRowHeight);
  for (const ListColumn& column : list.columns) {
    ImGui::TableNextColumn();
    ImGui::TextColored(ImColor(kColorDimText), "%s", column.title);
  }
}

// The band behind a row's cells, which shows the selection and takes the clicks.
std::optional<ListPick> DrawBand(const ListView& list, int row) {
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const bool selected = list.isSelected ? list.isSelected(row) : row == list.cursor;
  // An unselected row lights up in the panel's own colour, so that hovering does not look like a
  // selection.
  const ImU32 lit = selected ? kColorSelection : kColorPanel;
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, lit);
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, lit);
  // The bands have an empty label, so the row number is what tells them apart for ImGui.
  ImGui::PushID(row);
  ImGui::Selectable("", selected,
                    ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_DontClosePopups);
  ImGui::PopID();
  ImGui::PopStyleColor(2);
  const bool clicked = ImGui::IsItemClicked();
  ImGui::SameLine(0, 0);
  if (!clicked) return std::nullopt;
  // A double click activates only the row that the cursor is already on, which needs the caller to
  // have moved it there after the first click.
  const bool again = row == list.cursor && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  return ListPick{.row = row, .activated = again, .clickX = ImGui::GetMousePos().x - start.x};
}

std::optional<ListPick> DrawRows(const ListView& list) {
  std::optional<ListPick> pick;
  ImGuiListClipper clipper;
  clipper.Begin(list.rowCount, kRowHeight);
  while (clipper.Step()) {
    for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
      ImGui::TableNextRow(ImGuiTableRowFlags_None, kRowHeight);
      ImGui::TableNextColumn();
      if (const std::optional<ListPick> clicked = DrawBand(list, row)) pick = clicked;
      for (int column = 0; column < std::ssize(list.columns); ++column) {
        // False for a column that is out of sight, whose cell then need not be drawn.
        if (ImGui::TableSetColumnIndex(column)) list.drawCell(row, column);
      }
    }
  }
  return pick;
}

std::optional<ListPick> PickByKey(const ListView& list) {
  const std::optional<KeyPress> press = Ui_KeyPress();
  // Focus is that of the table's own scrolling window, so this has to run between BeginTable and
  // EndTable. An empty list stops here, as the clamp below needs at least one row.
  if (!press || !ImGui::IsWindowFocused() || list.rowCount == 0) return std::nullopt;
  // Without a cursor (-1), both Up and Down lead to row 0.
  const auto moveTo = [&](int row) { return ListPick{std::clamp(row, 0, list.rowCount - 1)}; };
  switch (press->key) {
    case Key::Up: return moveTo(list.cursor - 1);
    case Key::Down: return moveTo(list.cursor + 1);
    case Key::PageUp: return moveTo(list.cursor - RowsInView(list));
    case Key::PageDown: return moveTo(list.cursor + RowsInView(list));
    case Key::Home: return moveTo(0);
    case Key::End: return moveTo(list.rowCount - 1);
    case Key::Enter:
      if (list.cursor < 0) return std::nullopt;
      return ListPick{.row = list.cursor, .activated = true};
    default: return std::nullopt;
  }
}

// Moves no further than needed. With 8 rows in view, row 10 is whole at any scroll from 63 to 210:
// from 0 the list goes to 63, and at 100 it stays. At least one row must fit, or the limits would
// cross.
void ScrollIntoView(const ListView& list, int row) {
  const float atTop = row * kRowHeight;
  const float atBottom = (row + 1 - RowsInView(list)) * kRowHeight;
  ImGui::SetScrollY(std::clamp(ImGui::GetScrollY(), atBottom, atTop));
}

std::optional<ListPick> DrawContents(const ListView& list) {
  DrawHeader(list);
  const std::optional<ListPick> clicked = DrawRows(list);
  const std::optional<ListPick> keyed = PickByKey(list);
  // Puts the cursor near the middle: row 20 with 8 in view scrolls to 16 * 21 = 336. Without a
  // cursor the result is 0, the top.
  if (list.isNew) ImGui::SetScrollY(std::max(list.cursor - RowsInView(list) / 2, 0) * kRowHeight);
  if (keyed) ScrollIntoView(list, keyed->row);
  return clicked ? clicked : keyed;
}

std::optional<ListPick> DrawTable(const ListView& list, ImVec2 size) {
  if (!ImGui::BeginTable(list.id, static_cast<int>(list.columns.size()),
                         ImGuiTableFlags_ScrollY | ImGuiTableFlags_PadOuterX, size)) {
    return std::nullopt;
  }
  // A band reaches half the spacing beyond its text, and so just meets the next one.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 2 * kCellPadding.y));
  const std::optional<ListPick> pick = DrawContents(list);
  ImGui::PopStyleVar();
  ImGui::EndTable();
  return pick;
}

}  // namespace

std::optional<ListPick> ListView_Draw(const ListView& list) {
  Widget_Well(list.size);
  if (list.rowCount == 0) DrawEmptyText(list);

  const ImVec2 corner = ImGui::GetCursorPos();
  ImGui::SetCursorPos(ImVec2(corner.x + kInset, corner.y + kInset));
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, kCellPadding);
  const std::optional<ListPick> pick =
      DrawTable(list, ImVec2(list.size.x - 2 * kInset, list.size.y - 2 * kInset));
  ImGui::PopStyleVar();

  // Back to the corner, so that the layout counts the list as one item of its full size, whatever
  // the inset.
  ImGui::SetCursorPos(corner);
  ImGui::Dummy(list.size);
  return pick;
}
