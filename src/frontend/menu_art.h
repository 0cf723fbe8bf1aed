// The menu bar's artwork: the banner, and an icon for each button.
#pragma once

#include <imgui.h>

inline constexpr float kMenuIconSize = 16;

using MenuIcon = void (*)(ImDrawList& list, ImVec2 center, ImU32 color);

void MenuArt_DrawBug(ImDrawList& list, ImVec2 center, ImU32 color);
void MenuArt_DrawDisk(ImDrawList& list, ImVec2 center, ImU32 color);
void MenuArt_DrawSliders(ImDrawList& list, ImVec2 center, ImU32 color);
void MenuArt_DrawRecord(ImDrawList& list, ImVec2 center, ImU32 color);
void MenuArt_DrawPlay(ImDrawList& list, ImVec2 center, ImU32 color);
void MenuArt_DrawPower(ImDrawList& list, ImVec2 center, ImU32 color);

// From the window's top left corner.
void MenuArt_DrawBanner(ImDrawList& list, ImVec2 size);
