// Small widgets, chiefly for showing names that come from outside and may be of any length.
#pragma once

#include <string>
#include <string_view>

#include "platform/theme.h"

// Where a line that is too long loses what does not fit. The end of a name stays, since that is
// where "disk 2.st" differs from "disk 1.st"; a list keeps its start.
enum class TextCut { Middle, End };

// One line of text. If the room that is left is too small it is cut, and shows whole in a tooltip.
void Widget_Text(std::string_view text, ImU32 color = kColorText, TextCut cut = TextCut::Middle);

// The text in lines as wide as `width`, broken at spaces only, so that "disk 1.st" is never split
// at its dot. A word wider than a line is left for Dear ImGui to break.
std::string Widget_WrapAtSpaces(std::string_view text, float width);

// The dark, framed background of a list or a picture, at the cursor, which does not move.
void Widget_Well(ImVec2 size);

// Explains the widget before it while the mouse is over that.
void Widget_Tooltip(std::string_view text);
