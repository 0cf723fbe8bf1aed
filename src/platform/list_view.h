// A scrolling list with columns, worked with the mouse or the arrow keys. Only the rows in view are
// drawn, so its length costs nothing. The caller keeps the rows and the selection.
#pragma once

#include <imgui.h>

#include <functional>
#include <optional>
#include <span>

struct ListColumn {
  const char* title;  // null in a list without a header
  float width = 0;    // 0: what the other columns leave
};

struct ListView {
  const char* id;
  ImVec2 size;
  std::span<const ListColumn> columns;
  int rowCount = 0;
  int cursor = -1;     // the row that the keys move from, if any
  bool isNew = false;  // other rows than before: scroll to the cursor, or else to the top
  const char* emptyText = "";
  std::function<bool(int row)> isSelected{};  // if not given, the cursor's row is
  std::function<void(int row, int column)> drawCell;
};

struct ListPick {
  int row;
  bool activated = false;         // by a second click, or by Enter
  std::optional<float> clickX{};  // from the left of the first cell
};

// Gives the row that the user picked during this redraw.
std::optional<ListPick> ListView_Draw(const ListView& list);
