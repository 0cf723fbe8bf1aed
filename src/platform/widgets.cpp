#include "platform/widgets.h"

#include <algorithm>
#include <string>

#include "platform/sketch.h"

namespace {

constexpr std::string_view kEllipsis = "...";
constexpr float kTooltipWidth = 480;
constexpr float kWellRounding = 4;

float TextWidth(std::string_view text) {
  return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

bool IsUtf8Continuation(char c) { return (c & 0xC0) == 0x80; }

// About `count` bytes from each end, cut between whole characters.
std::string KeepEnds(std::string_view text, size_t count) {
  size_t head = count;
  size_t tail = text.size() - count;
  while (head > 0 && IsUtf8Continuation(text[head])) --head;
  while (tail < text.size() && IsUtf8Continuation(text[tail])) ++tail;
  return std::string(text.substr(0, head)).append(kEllipsis).append(text.substr(tail));
}

// The end of a name stays, since that is where "disk 2.st" differs from "disk 1.st".
std::string Shorten(std::string_view text, float width) {
  std::string line(text);
  std::ranges::replace(line, '\n', ' ');
  if (TextWidth(line) <= width) return line;

  size_t fits = 0;
  size_t tooMany = line.size() / 2 + 1;
  while (fits + 1 < tooMany) {
    const size_t count = (fits + tooMany) / 2;
    (TextWidth(KeepEnds(line, count)) <= width ? fits : tooMany) = count;
  }
  return KeepEnds(line, fits);
}

}  // namespace

void Widget_Text(std::string_view text, ImU32 color) {
  const std::string shown = Shorten(text, ImGui::GetContentRegionAvail().x);
  ImGui::PushStyleColor(ImGuiCol_Text, color);
  ImGui::TextUnformatted(shown.c_str());
  ImGui::PopStyleColor();
  if (shown != text) Widget_Tooltip(text);
}

void Widget_Well(ImVec2 size) {
  const Sketch sketch;
  sketch.Box({0, 0}, size, kColorBorder, kWellRounding);
  sketch.Box({1, 1}, {size.x - 1, size.y - 1}, kColorWell, kWellRounding - 1);
}

void Widget_Tooltip(std::string_view text) {
  if (!ImGui::IsItemHovered()) return;
  const FontScope font(Font::Body);
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(kTooltipWidth);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}
