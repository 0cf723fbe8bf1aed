// The three text panes as widgets. Each paints its share of g_panes on a grid of character cells,
// with its top left corner at ImGui's cursor, and turns the mouse into commands.
#pragma once

#include <imgui.h>

#include "platform/theme.h"

inline constexpr ImU32 kColorPane = IM_COL32(0, 0, 0, 255);

// Between a pane's border and its cells.
inline constexpr float kPanePaddingX = 6;
inline constexpr float kPanePaddingY = 4;

// A title stands on the highlight while its pane has the keyboard.
void Debugger_ShowTitle(const char* title, bool focused = false);

void Debugger_ShowRegistersPane();
void Debugger_ShowDisassemblyPane();
void Debugger_ShowMemoryPane();
