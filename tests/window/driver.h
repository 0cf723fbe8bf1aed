// Drives the real program as a user would: each test has an X server with no window manager, a
// scratch folder that is also the home, and xdotool for hands.
//
// The program takes clicks and keys in their order, so a test waits only where it wants to see a
// result. A wait that gives up ends the test, and leaves the screen as <test>.ppm in the build.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/menu_bar.h"
#include "support/files.h"
#include "support/test_card.h"
#include "window/picture.h"
#include "window/process.h"

inline constexpr Area kWholeWindow = {0, 0, 800, 600};

// From a picture of the whole window.
CardReadings ReadTestCard(const Picture& window);

class WindowTest : public testing::Test {
 protected:
  // The desktop is the size of the window, so that both count their pixels alike.
  void SetUp() override { StartDesktop(kWholeWindow.width, kWholeWindow.height); }
  void TearDown() override;
  void StartDesktop(int width, int height);

  // --- The program. ---

  std::unique_ptr<Process> Launch(const std::vector<std::string>& arguments = {});
  void Start();  // and wait for the menu bar
  // As a user who is not root, to whom permissions apply; the scratch folder becomes that user's.
  void StartAsUser();
  Process& orvel() { return *orvel_; }
  int WaitForExit(Process& process);
  void Quit();  // by the Quit button and Yes; expects a clean exit

  const std::filesystem::path& folder() const { return folder_.path(); }
  std::string ReadSettings() const;
  void WriteSettings(const std::string& text) const;
  static std::string SettingsWithRom(const std::filesystem::path& rom);  // as the active TOS

  // --- The hands. ---

  void Xdotool(const std::string& commands);
  void Click(int x, int y);
  void Press(MenuButton button);
  void Keys(const std::string& keys);  // by xdotool's names: "F6 ctrl+Tab Return"
  void Type(const std::string& text);

  void RunMachine();   // by the Run button; waits for the menu bar to go
  void StopMachine();  // by F12; waits for it to come back, and the pointer with it

  // --- The eyes. ---

  Picture Screen() const;
  Picture Screen(const Area& area) const { return Screen().Crop(area); }
  bool ShowsMenuBar() const;
  bool ShowsTab(Tab tab) const;

  void WaitUntil(const std::string& what, const std::function<bool()>& condition);
  void WaitForTab(Tab tab);
  void WaitForOutput(Process& process, const std::string& text);  // such as a message box's
  void WaitForCard(std::string CardReadings::*reading, const std::string& text);
  // Waits for the test card to show the frame or a later one, and gives the one shown.
  int WaitForFrame(int frame);

  // Does `action`, waits for the area to look different, and gives its new look once it is still.
  Picture WaitForChange(const Area& area, const std::function<void()>& action);
  // The same from a look that the area had once the steps before it were done: unlike the look of
  // the moment, which may come before them, it cannot take one of their changes for the action's.
  Picture WaitForChangeFrom(const Area& area, const Picture& last,
                            const std::function<void()>& action);
  Picture WaitForStill(const Area& area);

 private:
  std::filesystem::path SettingsPath() const { return folder() / ".config/orvel/settings.ini"; }

  ScratchFolder folder_;
  std::unique_ptr<Process> server_;
  std::unique_ptr<Process> orvel_;
  int launches_ = 0;
  std::vector<std::string> asUser_;  // what the program's command begins with
};
