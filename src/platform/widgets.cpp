/*
 * Fits text of unknown length into limited room, measuring it in ImGui's current font. Widget_Text
 * cuts a line by binary search and hands the whole text to Widget_Tooltip, which caps its bytes
 * and wraps it at spaces. The tooltip asks ImGui about the last item, so it must be called
 * straight after the widget it explains.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <string>

#include "platform/sketch.h"

namespace {

constexpr std::string_view kEllipsis = "...";
constexpr float kTooltipWidth = 480;
// About a screenful of lines at that width. Dear ImGui cannot draw a text of many more glyphs than
// this in one piece, and a tooltip taller than the window would hide its own end.
constexpr size_t kMaxTooltipBytes = 1800;
constexpr float kWellRounding = 4;

float TextWidth(std::string_view text) {
  return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

bool IsUtf8Continuation(char c) { return (c & 0xC0) == 0x80; }

// About `count` bytes from each end, or from the start alone, cut between whole characters.
std::string Keep(std::string_view text, size_t count, TextCut cut) {
  // `count` must be less than the text's size, or text[head] would read past the end. For
  // "abcdefghij" and 3, Middle gives "abc...hij" and End gives "abc...". A character that
  // straddles a cut is dropped whole.
  size_t head = count;
  size_t tail = cut == TextCut::Middle ? text.size() - count : text.size();
  while (head > 0 && IsUtf8Continuation(text[head])) --head;
  while (tail < text.size() && IsUtf8Continuation(text[tail])) ++tail;
  return std::string(text.substr(0, head)).append(kEllipsis).append(text.substr(tail));
}

std::string Shorten(std::string_view text, float width, TextCut cut) {
  std::string line(text);
  std::ranges::replace(line, '\n', ' ');
  if (TextWidth(line) <= width) return line;

  // `fits` is the largest count known to fit, and `tooMany` is one that does not or is out of
  // range. Cutting 10 bytes in the middle starts `tooMany` at 6, so at most 5 are kept at each end
  // and the two never overlap. If even the ellipsis is too wide, it is returned all the same.
  size_t fits = 0;
  size_t tooMany = cut == TextCut::Middle ? line.size() / 2 + 1 : line.size();
  while (fits + 1 < tooMany) {
    const size_t count = (fits + tooMany) / 2;
    (TextWidth(Keep(line, count, cut)) <= width ? fits : tooMany) = count;
  }
  return Keep(line, fits, cut);
}

}  // namespace

std::string Widget_WrapAtSpaces(std::string_view text, float width) {
  constexpr float kNothingYet = -1;
  const float spaceWidth = TextWidth(" ");
  std::string wrapped;
  float lineWidth = kNothingYet;
  // With every character 1 wide and a width of 10, "disk 1.st rest" puts 4 + 1 + 4 = 9 on the
  // first line; 9 + 1 + 4 is too much, so "rest" starts the next. Two spaces in a row have an
  // empty word between them, so both are kept where the line has room.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const std::string_view word = text.substr(start, end - start);
    const float wordWidth = TextWidth(word);
    if (lineWidth == kNothingYet) {
      lineWidth = wordWidth;
    } else if (lineWidth + spaceWidth + wordWidth <= width) {
      wrapped += ' ';
      lineWidth += spaceWidth + wordWidth;
    } else {
      wrapped += '\n';
      lineWidth = wordWidth;
    }
    wrapped += word;
    if (end < text.size() && text[end] == '\n') {
      wrapped += '\n';
      // A marker, not 0, because an empty word also has width 0 and still needs a separator after
      // it.
      lineWidth = kNothingYet;
    }
    start = end + 1;
  }
  return wrapped;
}

void Widget_Text(std::string_view text, ImU32 color, TextCut cut) {
  const std::string shown = Shorten(text, ImGui::GetContentRegionAvail().x, cut);
  ImGui::PushStyleColor(ImGuiCol_Text, color);
  ImGui::TextUnformatted(shown.c_str());
  ImGui::PopStyleColor();
  // Line breaks became spaces in `shown`, so text with several lines gets a tooltip even when
  // nothing was cut.
  if (shown != text) Widget_Tooltip(text);
}

void Widget_Well(ImVec2 size) {
  const Sketch sketch;
  sketch.Box({0, 0}, size, kColorBorder, kWellRounding);
  sketch.Box({1, 1}, {size.x - 1, size.y - 1}, kColorWell, kWellRounding - 1);
}

void Widget_Tooltip(std::string_view text) {
  if (!ImGui::IsItemHovered()) return;
  const std::string bounded =
      text.size() > kMaxTooltipBytes ? Keep(text, kMaxTooltipBytes, TextCut::End) : std::string();
  // From here `text` may be a view into `bounded`, which has to live to the end of the function.
  if (!bounded.empty()) text = bounded;
  const FontScope font(Font::Body);
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(kTooltipWidth);
  // The wrap position is counted from the tooltip's left edge but the text starts at the cursor,
  // so the cursor's offset comes off the width.
  const std::string lines = Widget_WrapAtSpaces(text, kTooltipWidth - ImGui::GetCursorPosX());
  ImGui::TextUnformatted(lines.c_str());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}
