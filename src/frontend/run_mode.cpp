/*
 * Changes the run mode and, with it, starts or stops the sound and acquires or gives up the input.
 */
#include "frontend/run_mode.h"

#include "frontend/input.h"
#include "frontend/sound_output.h"

RunMode g_runMode = RunMode::None;
RunMode g_shownRunMode = RunMode::None;

void Emu_SetRunMode(RunMode mode) {
  if (mode == g_runMode) return;
  if (mode == RunMode::Running || mode == RunMode::AfterReset || mode == RunMode::DebugRun) {
    SoundOutput_Restart();
    Dinput_Acquire();
  } else if (g_runMode == RunMode::Running || g_runMode == RunMode::DebugRun) {
    SoundOutput_Stop();
    Dinput_Unacquire();
  }
  g_runMode = mode;
  // Marks the screen as not yet prepared for the new mode.
  g_shownRunMode = RunMode::None;
}
