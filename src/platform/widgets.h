// Small widgets, chiefly for showing names that come from outside and may be of any length.
#pragma once

#include <string_view>

#include "platform/theme.h"

// One line of text. If the room that is left is too small it loses its middle, and shows whole in a
// tooltip.
void Widget_Text(std::string_view text, ImU32 color = kColorText);

// The dark, framed background of a list or a picture, at the cursor, which does not move.
void Widget_Well(ImVec2 size);

// Explains the widget before it while the mouse is over that.
void Widget_Tooltip(std::string_view text);
