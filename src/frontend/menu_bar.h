// The strip across the top of the window while the machine is stopped: a banner, a tab for each
// page, and the Run and Quit buttons.
#pragma once

#include <optional>

inline constexpr float kMenuBarHeight = 64;

enum class Tab { None = -1, Debugger, DiskManager, Options, Recorder };

// The first four open the tab of the same number.
enum class MenuButton { Debugger, DiskManager, Options, Recorder, Run, Quit };

// Draws the bar in the current ImGui window, and gives the button that was clicked.
std::optional<MenuButton> MainWindow_MenuBarProc(Tab openTab);
