/*
 * Shows the menu bar and one page at a time, and turns clicks into changes of page or run mode.
 * MainWindow_PumpMessages redraws through DrawDialogs, which finds the page's functions in a table
 * indexed by g_currentTab, and then serves the desktop's events. Changes of page go through
 * MainWindow_ShowTab, which opens the new page before it is first drawn. Quitting is only noted
 * while drawing and reported once the pump returns.
 */
#include "frontend/main_window.h"

#include <imgui.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include "common/text.h"
#include "debugger/debugger_page.h"
#include "frontend/absent_files.h"
#include "frontend/display.h"
#include "frontend/pages/disk_manager_page.h"
#include "frontend/pages/options_page.h"
#include "frontend/pages/recorder_page.h"
#include "frontend/rom_image_list.h"
#include "frontend/run_mode.h"
#include "machine/tos.h"
#include "platform/message_box.h"
#include "platform/theme.h"
#include "platform/ui.h"
#include "platform/window.h"

Tab g_lastTab = Tab::DiskManager;

namespace {

struct Page {
  const char* name;
  void (*open)();
  void (*draw)();
};

void DrawDebugger() {
  if (Debugger_DialogProc() != DebuggerRequest::Run) return;
  // DebugRunPass does not clear the screen when the mode begins, as RunningPass does, so the pages
  // are wiped here.
  D3d_ClearAndPresent(/*twice=*/true);
  MainWindow_ShowTab(Tab::None);
  AbsentFiles_ShowNotices();
  Emu_SetRunMode(RunMode::DebugRun);
}

// In the order of Tab.
constexpr std::array<Page, 4> kTabDialogProcs = {{
    {"Debugger", Debugger_Open, DrawDebugger},
    {"Disk manager", DiskManager_Open, DiskManager_DialogProc},
    {"Options", OptionsPage_Open, OptionsPage_DialogProc},
    {"Recorder", RecorderPage_Open, RecorderPage_DialogProc},
}};

Tab g_currentTab = Tab::None;
bool g_quitChosen = false;

// Not to be called with Tab::None, which has no entry in the table.
const Page& CurrentPage() { return kTabDialogProcs[static_cast<int>(g_currentTab)]; }

// An ImGui window across the screen, with no frame, no padding and no scrolling.
void BeginStrip(const char* name, float top, float height) {
  ImGui::SetNextWindowPos({0, top});
  ImGui::SetNextWindowSize({kPageWidth, height});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin(name, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBringToFrontOnFocus);
  // ImGui reads these three when the window begins, so they can be popped at once and do not reach
  // windows opened from inside the page. The count has to match the pushes above.
  ImGui::PopStyleVar(3);
}

void DrawDialogs() {
  if (g_currentTab == Tab::None) return;
  BeginStrip("Menu bar", 0, kMenuBarHeight);
  const std::optional<MenuButton> clicked = MainWindow_MenuBarProc(g_currentTab);
  ImGui::End();

  BeginStrip(CurrentPage().name, kMenuBarHeight, kPageHeight);
  CurrentPage().draw();
  ImGui::End();

  // Left until both strips have ended: the button can change g_currentTab, with Run even to
  // Tab::None, and CurrentPage is still needed for the page above.
  if (clicked) MainWindow_PressButton(*clicked);
}

// Without a loaded TOS, the active image is one that did not load, if there is one.
std::string WhyNotRunnable() {
  const char* active = g_romImageList.GetPath(g_romImageList.FindActive(/*cartridge=*/false));
  if (active == nullptr) {
    return "Unable to run, no TOS ROM selected!\nPlease select a TOS ROM in the options.";
  }
  // Just the file name is shown: roms/tos.img appears as tos.img. The temporary string behind
  // c_str() lives until the call returns.
  return Text_Format(
      "Unable to run, the active TOS ROM %s could not be loaded!\nPlease select a TOS ROM in the "
      "options.",
      std::filesystem::path(active).filename().c_str());
}

void Run() {
  if (!g_tosLoaded) {
    MessageBox_Show("Can't run...", WhyNotRunnable());
    return;
  }
  MainWindow_ShowTab(Tab::None);
  AbsentFiles_ShowNotices();
  Emu_SetRunMode(RunMode::Running);
}

bool IsQuitting() { return g_quitChosen || Window_CloseRequested(); }

void ServeWindow(bool (*isIdle)()) {
  Ui_Update(DrawDialogs);
  // A click drawn just now may have chosen to quit, and an idle window would otherwise sleep
  // first.
  if (IsQuitting()) return;
  Window_PumpEvents(isIdle() ? Ui_TimeToRedraw() : std::chrono::milliseconds{});
}

}  // namespace

void MainWindow_Create(bool fullscreen) {
  if (Window_Create({"Orvel v0.99", kScreenWidth, kScreenHeight, fullscreen})) {
    Ui_Create(kScreenWidth, kScreenHeight);
  }
}

void MainWindow_Destroy() {
  Ui_Destroy();
  Window_Destroy();
}

// While the device is lost the window counts as idle, so the loop sleeps between attempts.
// Quitting is tested before recovery, so a device that stays lost cannot keep the user in.
bool MainWindow_PumpMessages(bool (*isIdle)()) {
  ServeWindow(isIdle);
  while (!IsQuitting() && !D3d_RecoverDevice()) ServeWindow([] { return true; });
  return IsQuitting();
}

void MainWindow_ShowTab(Tab tab) {
  // Showing the current page again does nothing, so its open function does not run a second time.
  // The new tab is stored first because CurrentPage reads it below.
  if (std::exchange(g_currentTab, tab) == tab) return;
  if (tab != Tab::None) {
    D3d_RestoreFlipParity();
    CurrentPage().open();
    Ui_RequestRedraw();
  }
  Ui_SetShown(tab != Tab::None);
}

void MainWindow_PressButton(MenuButton button) {
  if (button == MenuButton::Run) return Run();
  if (button == MenuButton::Quit) {
    g_quitChosen = MessageBox_Ask("Quit...", "Do you really want to quit Orvel?");
    return;
  }
  // Run and Quit are dealt with above; the buttons that remain must have the same numbers as their
  // tabs.
  g_lastTab = Tab{static_cast<int>(button)};
  MainWindow_ShowTab(g_lastTab);
}

void MainWindow_CloseDialogs() { MainWindow_ShowTab(Tab::None); }
