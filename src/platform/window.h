// Orvel's one window. It has a size in logical pixels, and is magnified to suit the monitor.
#pragma once

#include <chrono>
#include <string>

struct WindowOptions {
  std::string title;
  int width = 0;
  int height = 0;
  bool fullscreen = false;  // over the whole desktop, whose mode stays as it is
};

// False, with the reason on standard error, when there is no display to open it on.
bool Window_Create(const WindowOptions& options);
void Window_Destroy();
bool Window_Exists();

// Serves the desktop's events, after sleeping up to `wait` for the first. It leaves those behind a
// click or a key press on the pages for the next call, since that may change whom they are for.
void Window_PumpEvents(std::chrono::milliseconds wait = {});

// False while the user works with another program.
bool Window_IsActive();

// The user has closed the window, or the system wants the program to end.
bool Window_CloseRequested();
