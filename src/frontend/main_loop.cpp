#include "frontend/main_loop.h"

#include <utility>

#include "cpu/cpu_core.h"
#include "debugger/debug_run.h"
#include "frontend/display.h"
#include "frontend/input.h"
#include "frontend/main_window.h"
#include "frontend/run_mode.h"
#include "hardware/keymap.h"
#include "machine/machine.h"
#include "platform/window.h"
#include "recorders/screenshot.h"

namespace {

// True once after each change of mode.
bool HasJustEnteredMode() { return std::exchange(g_shownRunMode, g_runMode) != g_runMode; }

bool StopKeyPressed() { return Dinput_TakeKeyPress(kDikF12) || Dinput_KeyDown(kDikF12); }

void StoppedPass() {
  if (!HasJustEnteredMode()) return;
  Screenshot_Capture();
  D3d_ClearAndPresent(/*twice=*/true);
  MainWindow_ShowTab(g_lastTab);
}

void RunningPass() {
  if (HasJustEnteredMode()) D3d_ClearAndPresent(/*twice=*/true);
  if (const std::optional<KeySet> keys = Dinput_TakeKeyPress(kDikF11)) {
    Emu_Reset(/*cold=*/(*keys)[kDikLeftShift] || (*keys)[kDikRightShift]);
    D3d_ClearAndPresent(/*twice=*/true);
    Emu_SetRunMode(RunMode::AfterReset);
  } else if (StopKeyPressed()) {
    Emu_SetRunMode(RunMode::Stopped);
  } else if (Machine_RunFrame() != kCpuSliceDone) {
    Emu_Reset(/*cold=*/true);
  }
}

void AfterResetPass() {
  Dinput_PollKeyboard();
  if (!Dinput_KeyDown(kDikF11)) Emu_SetRunMode(RunMode::Running);
}

// The keys change only when the window is served, so once a frame is often enough to look at them.
void DebugRunPass() {
  if (StopKeyPressed() || Debugger_RunFrame() == DebugRunResult::Stop) {
    Emu_SetRunMode(RunMode::Stopped);
  }
}

// Whether only the user can give the next pass something to do.
bool IsIdle() {
  if (!Window_IsActive()) return true;
  if (g_runMode == RunMode::AfterReset) return Dinput_KeyDown(kDikF11);
  return g_shownRunMode == RunMode::Stopped;
}

}  // namespace

void MainLoop_Pass() {
  if (g_runMode == RunMode::Stopped) return StoppedPass();
  if (g_runMode == RunMode::Running) return RunningPass();
  if (g_runMode == RunMode::AfterReset) return AfterResetPass();
  if (g_runMode == RunMode::DebugRun) return DebugRunPass();
}

void MainLoop_Run() {
  while (!MainWindow_PumpMessages(IsIdle)) {
    // The pages also appear in a window that opens behind another.
    if (Window_IsActive() || g_runMode == RunMode::Stopped) MainLoop_Pass();
  }
}
