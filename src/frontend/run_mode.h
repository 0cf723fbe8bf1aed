// What the main loop is doing with the machine. Sound, keyboard and mouse follow the mode.
#pragma once

enum class RunMode {
  None = -1,       // during start-up and shutdown
  Stopped = 0,     // the menu bar and a page are shown
  Running = 3,     // a frame for each pass of the main loop
  AfterReset = 4,  // until the reset key is released
  DebugRun = 5,    // an instruction at a time, until the debugger wants to stop
};

extern RunMode g_runMode;       // written only by Emu_SetRunMode
extern RunMode g_shownRunMode;  // the mode for which the main loop has prepared the screen

void Emu_SetRunMode(RunMode mode);
