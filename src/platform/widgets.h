// Small widgets for showing names that come from outside, and may be of any length.
#pragma once

#include <string>
#include <string_view>

#include "platform/theme.h"

// `text` in the current font, or as much of its two ends as fits in `width` with "..." between.
std::string Widget_Shorten(std::string_view text, float width);

// One line of text, `width` wide at most or else as wide as the room that is left. Text that had to
// be shortened shows whole in a tooltip.
void Widget_Text(std::string_view text, ImU32 color = kColorText, float width = 0);

// Explains the widget before it while the mouse is over that.
void Widget_Tooltip(std::string_view text);
