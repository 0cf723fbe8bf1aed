// Orvel's window. It shows the machine while that runs, and the menu bar over a page while it is
// stopped.
#pragma once

#include "frontend/menu_bar.h"

extern Tab g_lastTab;  // the page that comes back when the machine stops

// A failure shows when the graphics device is opened.
void MainWindow_Create(bool fullscreen);
void MainWindow_Destroy();

// Redraws the pages and serves the desktop's events, sleeping for the first of them if `isIdle`
// says so. It does not return while the graphics device is lost. True when the user quits.
bool MainWindow_PumpMessages(bool (*isIdle)());

// Opens a page, or with Tab::None hides the page and the menu bar.
void MainWindow_ShowTab(Tab tab);

// What a click on the menu bar does.
void MainWindow_PressButton(MenuButton button);

void MainWindow_CloseDialogs();
