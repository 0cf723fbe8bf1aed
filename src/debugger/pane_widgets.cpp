/*
 * Draws the debugger's registers, disassembly and memory panes as grids of equal character cells,
 * from the text held in g_panes. Each pane makes a CellGrid, whose constructor places one ImGui
 * item; the lower two panes then ask that item about the mouse and pass the cell under it to the
 * debugger's commands. The rows are painted straight into the window's draw list. The order
 * counts: the item must exist before it is asked, and what is painted later covers what is already
 * there.
 */
#include "debugger/pane_widgets.h"

#include <chrono>
#include <string_view>

#include "debugger/commands.h"
#include "debugger/panes.h"
#include "platform/ui.h"

namespace {

constexpr ImU32 kColorHighlight = IM_COL32(50, 50, 63, 255);
constexpr ImU32 kColorClearFlag = IM_COL32(66, 66, 85, 255);
constexpr ImU32 kColorBreakpoint = IM_COL32(255, 0, 0, 255);

constexpr float kRounding = 3;
constexpr float kBreakpointRadius = 5;

// The registers pane uses this width too, so it is as wide as the disassembly.
constexpr int kCodeWidth = kAddressWidth + kInstructionWidth;
// The 1 leaves an empty cell between the byte fields and the characters.
constexpr int kCharactersColumn = kAddressWidth + kMemoryColumns * kByteWidth + 1;
constexpr int kLowerPaneRows = kMemoryRows + 1;  // with room for a caret that has left the view

// The registers pane.
constexpr int kMiddleColumn = 13;
constexpr int kPointedColumn = 25;
constexpr int kFlagsColumn = 3;
constexpr int kFlagsRow = 9;

// Code page 1252 is Latin-1, but for the codes 0x80-0x9F.
ImWchar ToUnicode(uint8_t code) {
  // One entry for each code from 0x80 to 0x9F, with a box for the five that have no character.
  // 0x99 is entry 25, the trademark sign.
  constexpr std::u16string_view kFrom80 = u"€□‚ƒ„…†‡ˆ‰Š‹Œ□Ž□□‘’“”•–—˜™š›œ□žŸ";
  if (code == 0x7F) return u'□';
  return code >= 0x80 && code <= 0x9F ? kFrom80[code - 0x80] : code;
}

struct Cell {
  int column = 0;
  int row = 0;
};

// A pane's frame and grid. It is one ImGui item, which takes the mouse.
class CellGrid {
 public:
  CellGrid(const char* id, int columns, int rows) {
    // The button gives the pane its size and its place in the layout. Painting adds no further
    // item, so IsItemClicked and IsItemHovered still speak of this one after the constructor.
    ImGui::InvisibleButton(
        id, {columns * kCellWidth + 2 * kPanePaddingX, rows * kCellHeight + 2 * kPanePaddingY});
    const ImVec2 corner = ImGui::GetItemRectMin();
    origin_ = {corner.x + kPanePaddingX, corner.y + kPanePaddingY};
    canvas_.AddRectFilled(corner, ImGui::GetItemRectMax(), kColorPane, kRounding);
    canvas_.AddRect(corner, ImGui::GetItemRectMax(), kColorBorder, kRounding);
  }

  // The padding above and to the left counts as part of the first cell.
  Cell CellUnderMouse() const {
    const ImVec2 mouse = ImGui::GetMousePos();
    // The cast cuts toward zero, so a position 0.4 of a cell before the origin becomes 0 and not
    // -1.
    return {static_cast<int>((mouse.x - origin_.x) / kCellWidth),
            static_cast<int>((mouse.y - origin_.y) / kCellHeight)};
  }

  void Put(Cell cell, char character, ImU32 color = kColorText) {
    const ImFont& font = *Theme_Font(Font::Fixed);
    // ToUnicode takes a uint8_t, which turns a char that is negative, where char is signed, back
    // into a code of 0x80-0xFF.
    font.RenderChar(&canvas_, kCellHeight, Point(cell), color, ToUnicode(character));
  }

  void Write(Cell cell, std::string_view text) {
    for (const char character : text) Put({cell.column++, cell.row}, character);
  }

  // Fills the row's background, so it must come before the row's text.
  void Highlight(int row, int columns) {
    canvas_.AddRectFilled(Point({0, row}), Point({columns, row + 1}), kColorHighlight);
  }

  // A disc 10 pixels across, in the gap between the address and the instruction. Its black edge
  // parts it from the highlight of the PC's line.
  void MarkBreakpoint(int row) {
    // The center lies on the left edge of the last address cell, 7 pixels down.
    const ImVec2 center = Point({kAddressWidth - 1, row}, 0, 7);
    canvas_.AddCircleFilled(center, kBreakpointRadius, kColorBreakpoint);
    canvas_.AddCircle(center, kBreakpointRadius, kColorPane);
  }

  void Caret(Cell cell) {
    // A bar 2 pixels wide that straddles the cell's left edge.
    canvas_.AddRectFilled(Point(cell, -1, 1), Point(cell, 1, 15), kColorBrightText);
  }

 private:
  ImVec2 Point(Cell cell, float right = 0, float down = 0) const {
    return {origin_.x + cell.column * kCellWidth + right,
            origin_.y + cell.row * kCellHeight + down};
  }

  // Taken from the window that is current at construction, so a grid is to be made and used within
  // one window and one redraw.
  ImDrawList& canvas_ = *ImGui::GetWindowDrawList();
  ImVec2 origin_;
};

Cell DigitsCell(int offset) {
  // With 8 columns, offset 13 is the sixth byte of the second row: column kAddressWidth + 5 *
  // kByteWidth, row 1.
  return {kAddressWidth + offset % kMemoryColumns * kByteWidth, offset / kMemoryColumns};
}

// The caret blinks, and starts each new position lit so that the eye can follow it.
bool CaretIsLit() {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kBlinkTime{600};
  // The position last drawn and the time since when it has been there; both live on from one
  // redraw to the next.
  static Caret shown;
  static Clock::time_point shownSince = Clock::now();

  const Clock::time_point now = Clock::now();
  if (shown != g_panes.caret) shownSince = now;
  shown = g_panes.caret;

  const auto age = std::chrono::floor<std::chrono::milliseconds>(now - shownSince);
  // Asks for a redraw at the moment the caret is to change. At an age of 700 ms that is 500 ms
  // ahead, and 700 / 600 is 1, an odd number, so the caret is dark until then.
  Ui_RequestRedraw(kBlinkTime - age % kBlinkTime);
  return age / kBlinkTime % 2 == 0;
}

// Holding the button still is not a drag: it must not read the machine again at each redraw.
bool PressedOrDragged() {
  const ImVec2 moved = ImGui::GetIO().MouseDelta;
  const bool dragged = ImGui::IsMouseDown(ImGuiMouseButton_Left) && (moved.x != 0 || moved.y != 0);
  // The press itself counts even if the mouse is still; after it, only movement over the pane
  // does.
  return ImGui::IsItemClicked() || (dragged && ImGui::IsItemHovered());
}

}  // namespace

void Debugger_ShowTitle(const char* title, bool focused) {
  const ImVec2 corner = ImGui::GetCursorScreenPos();
  const ImVec2 size = ImGui::CalcTextSize(title);
  if (focused) {
    // Painted before the title, which it would otherwise cover.
    ImGui::GetWindowDrawList()->AddRectFilled({corner.x, corner.y - 2},
                                              {corner.x + size.x, corner.y + size.y + 2},
                                              kColorHighlight, kRounding);
  }
  ImGui::TextUnformatted(title);
}

void Debugger_ShowRegistersPane() {
  const int rows = g_panes.registers.size();
  CellGrid grid("registers", kCodeWidth, rows);
  for (int row = 0; row < rows; ++row) {
    grid.Write({0, row}, g_panes.registers[row].left);
    grid.Write({kMiddleColumn, row}, g_panes.registers[row].middle);
    grid.Write({kPointedColumn, row}, g_panes.registers[row].memory);
  }
  // The flags share one row, a cell each. A clear flag is dimmed rather than left out, so every
  // letter keeps its place.
  int column = kFlagsColumn;
  for (const FlagLetter& flag : g_panes.flags) {
    grid.Put({column++, kFlagsRow}, flag.letter, flag.set ? kColorText : kColorClearFlag);
  }
}

void Debugger_ShowDisassemblyPane() {
  CellGrid grid("disassembly", kCodeWidth, kLowerPaneRows);
  if (ImGui::IsItemClicked()) {
    const Cell cell = grid.CellUnderMouse();
    Debugger_ClickDisassembly(cell.column, cell.row);
  }

  for (int row = 0; row < kCodeLines; ++row) {
    const CodeLine& line = g_panes.code[row];
    // The highlight goes under the text and the breakpoint's disc over both.
    if (line.atPc) grid.Highlight(row, kCodeWidth);
    grid.Write({0, row}, line.address);
    grid.Write({kAddressWidth, row}, line.instruction);
    if (line.hasBreakpoint) grid.MarkBreakpoint(row);
  }
}

void Debugger_ShowMemoryPane() {
  CellGrid grid("memory", kCharactersColumn + kMemoryColumns, kLowerPaneRows);
  if (PressedOrDragged()) {
    const Cell cell = grid.CellUnderMouse();
    Debugger_ClickMemory(cell.column, cell.row);
  }

  for (int row = 0; row < kMemoryRows; ++row) grid.Write({0, row}, g_panes.memoryAddresses[row]);
  // A byte's offset places it twice in the same row, as digits and as a character.
  for (int offset = 0; offset < std::ssize(g_panes.memory); ++offset) {
    const Cell digits = DigitsCell(offset);
    grid.Write(digits, g_panes.memory[offset].digits);
    grid.Put({kCharactersColumn + offset % kMemoryColumns, digits.row},
             g_panes.memory[offset].character);
  }

  // The range is tested first: a caret outside the shown bytes then asks for no redraws to blink.
  if (g_panes.caret.offset < g_panes.memory.size() && CaretIsLit()) {
    Cell cell = DigitsCell(g_panes.caret.offset);
    // One cell further on, the bar stands between the byte's two digits.
    if (g_panes.caret.nibble == Nibble::Low) ++cell.column;
    grid.Caret(cell);
  }
}
