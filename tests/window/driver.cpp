/*
 * Runs Orvel on a private X server and checks it by its pixels. The server keeps its screen in a
 * file under the scratch folder; each look at the screen reads that file afresh, and input goes in
 * through separate xdotool commands. Neither reports when the program has reacted, so the waits
 * poll a condition over new pictures until it holds or time runs out. The desktop has to be up
 * before anything is launched, because the program and xdotool find the server through this
 * process's environment.
 */
#include "window/driver.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "common/text.h"

namespace fs = std::filesystem;

namespace {

// The limit for one wait, not for a whole test.
constexpr std::chrono::seconds kPatience{40};
constexpr std::chrono::milliseconds kPollInterval{15};

// The middle of each MenuButton.
constexpr std::array kButtonX = {232, 359, 479, 584, 684, 758};
constexpr int kButtonY = 32;

// The line under the open tab.
constexpr int kTabMarkY = 62;
constexpr uint32_t kTabMarkColor = 0x7A98FF;

// The program gets nothing of the user's, and needs no graphics driver or sound card.
void SetEnvironment(const fs::path& home, int display) {
  setenv("DISPLAY", Text_Format(":%d", display).c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "XMODIFIERS", "SDL_VIDEODRIVER"}) {
    unsetenv(name);
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

// Tabs and menu buttons share one table of positions, so a tab's number must equal that of its
// button.
bool HasTabMark(const Picture& screen, int tab) {
  return screen.At(kButtonX[tab], kTabMarkY) == kTabMarkColor;
}

}  // namespace

// The ST's pixels are 2x2 in the window, inside a border.
CardReadings ReadTestCard(const Picture& window) {
  // Point (10, 5) of the card is read at (100, 110) in the window. Strong red with weak blue
  // counts as lit: 0xFFFF00 does, white does not, because of its blue.
  return ReadTestCard([&](int x, int y) {
    const uint32_t color = window.At(80 + 2 * x, 100 + 2 * y);
    return (color >> 16) > 0xC0 && (color & 0xFF) < 0x80;
  });
}

void WindowTest::StartDesktop(int width, int height) {
  fs::create_directory(".desktop");
  // The server picks a free display number itself and writes it to descriptor 3. With `exec` it
  // takes the shell's place, so TearDown's signal reaches it directly. `-noreset` keeps it from
  // resetting when its last client leaves, as a lone xdotool call may be.
  server_ = std::make_unique<Process>(
      std::vector<std::string>{"sh", "-c",
                               Text_Format("exec Xvfb -screen 0 %dx%dx24 -fbdir .desktop -nocursor "
                                           "-noreset -displayfd 3 3>.desktop/display",
                                           width, height)},
      ".desktop/server.log");
  std::string display;
  WaitUntil("the X server", [&] {
    const Bytes line = fs::exists(".desktop/display") ? ReadFile(".desktop/display") : Bytes{};
    display.assign(line.begin(), line.end());
    // The newline ends the number. Without this check, a file that is still empty or half written
    // could be taken for the whole of it.
    return display.ends_with('\n');
  });
  SetEnvironment(folder(), std::stoi(display));
}

void WindowTest::TearDown() {
  // A wait that threw has been recorded as a failure by now. The picture and the output are taken
  // first, while the program and the server are still held.
  if (HasFailure() && orvel_) {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    Screen().SavePpm(fs::path(ORVEL_FAILURE_FOLDER) / (name + ".ppm"));
    ADD_FAILURE() << "Orvel wrote:\n" << orvel_->Output();
  }
  orvel_.reset();
  server_->Signal(SIGTERM);  // so that it removes its socket
  WaitForExit(*server_);
}

std::unique_ptr<Process> WindowTest::Launch(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = asUser_;
  command.push_back(ORVEL_PROGRAM);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return std::make_unique<Process>(command, Text_Format(".desktop/orvel-%d.log", ++launches_));
}

void WindowTest::Start() {
  // After a Quit, the old window may still be in the picture, and its tab mark would pass for the
  // new program's.
  WaitUntil("the last window to go", [&] { return !ShowsMenuBar(); });
  orvel_ = Launch();
  WaitForTab(Tab::DiskManager);
}

void WindowTest::StartAsUser() {
  if (geteuid() == 0) {
    RunCommand("chown -R nobody:nogroup " + folder().string());
    // Stays set for the rest of the test, so a later plain Start runs as this user too. The test
    // itself remains root.
    asUser_ = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  }
  Start();
}

int WindowTest::WaitForExit(Process& process) {
  WaitUntil("a program to end", [&] { return process.ExitCode().has_value(); });
  return process.ExitCode().value_or(0);
}

void WindowTest::Quit() {
  Press(MenuButton::Quit);
  Keys("y");
  EXPECT_EQ(WaitForExit(orvel()), 0);
}

std::string WindowTest::ReadSettings() const {
  const Bytes bytes = ReadFile(SettingsPath());
  return {bytes.begin(), bytes.end()};
}

void WindowTest::WriteSettings(const std::string& text) const {
  fs::create_directories(SettingsPath().parent_path());
  WriteFile(SettingsPath(), Bytes(text.begin(), text.end()));
}

std::string WindowTest::SettingsWithRom(const fs::path& rom) {
  return Text_Format("[ROMS]\nCount = 1\nROM0 = %s\nActive0 = 1\n", rom.c_str());
}

void WindowTest::Xdotool(const std::string& commands) { RunCommand("xdotool " + commands); }

void WindowTest::Click(int x, int y) {
  // The pointer stays where it clicked, which matters to whatever reacts to hovering.
  Xdotool(Text_Format("mousemove %d %d mousedown 1 mouseup 1", x, y));
}

void WindowTest::Press(MenuButton button) { Click(kButtonX[static_cast<int>(button)], kButtonY); }

void WindowTest::Keys(const std::string& keys) { Xdotool("key --delay 4 " + keys); }

// The quotes keep the shell from expanding a `~`, so the program receives it as typed; the text
// itself must hold no single quote. After `--`, a leading dash is text, not an option.
void WindowTest::Type(const std::string& text) { Xdotool("type --delay 4 -- '" + text + "'"); }

void WindowTest::RunMachine() {
  Press(MenuButton::Run);
  // Otherwise a StopMachine straight after could see the bar that had not yet gone, and return too
  // early.
  WaitUntil("the menu bar to go", [&] { return !ShowsMenuBar(); });
}

void WindowTest::StopMachine() {
  Keys("F12");
  WaitUntil("the menu bar", [&] { return ShowsMenuBar(); });
}

Picture WindowTest::Screen() const { return Picture::FromXwd(folder() / ".desktop/Xvfb_screen0"); }

bool WindowTest::ShowsMenuBar() const {
  const Picture screen = Screen();
  int marks = 0;
  for (int tab = 0; tab <= static_cast<int>(Tab::Recorder); ++tab) marks += HasTabMark(screen, tab);
  // Exactly one tab is open while the bar shows. A machine picture that has the mark's colour at
  // several of these points is therefore not taken for the bar.
  return marks == 1;
}

bool WindowTest::ShowsTab(Tab tab) const { return HasTabMark(Screen(), static_cast<int>(tab)); }

void WindowTest::WaitUntil(const std::string& what, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // The condition comes before the deadline, so one that came true during the last sleep still
  // counts. The exception leaves the test body, and gtest reports it as a failure.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("gave up waiting for " + what);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

void WindowTest::WaitForTab(Tab tab) {
  WaitUntil(Text_Format("tab %d", static_cast<int>(tab)), [&] { return ShowsTab(tab); });
}

void WindowTest::WaitForOutput(Process& process, const std::string& text) {
  WaitUntil(text, [&] { return process.Output().find(text) != std::string::npos; });
}

void WindowTest::WaitForCard(std::string CardReadings::*reading, const std::string& text) {
  WaitUntil(text + " on the test card", [&] { return ReadTestCard(Screen()).*reading == text; });
}

int WindowTest::WaitForFrame(int frame) {
  int shown = 0;
  WaitUntil(Text_Format("frame %d", frame), [&] {
    const std::string reading = ReadTestCard(Screen()).frame;
    // A card that is absent or half drawn can give other text, on which `stoi` could throw. Seven
    // digits always fit an int: "0000123" gives 123, which ends a wait for frame 100.
    if (reading.size() != 7 || !std::ranges::all_of(reading, isdigit)) return false;
    shown = std::stoi(reading);
    return shown >= frame;
  });
  return shown;
}

Picture WindowTest::WaitForChange(const Area& area, const std::function<void()>& action) {
  // The look is taken before the call, and so before the action.
  return WaitForChangeFrom(area, Screen(area), action);
}

Picture WindowTest::WaitForChangeFrom(const Area& area, const Picture& last,
                                      const std::function<void()>& action) {
  action();
  WaitUntil("the picture to change", [&] { return Screen(area) != last; });
  return WaitForStill(area);
}

// The X server's picture can be caught while a frame is being put into it.
Picture WindowTest::WaitForStill(const Area& area) {
  Picture last = Screen(area);
  WaitUntil("the picture to settle", [&] {
    std::this_thread::sleep_for(kPollInterval);
    // Each look is compared with the one before it. For looks A, half-drawn, B, B, the first two
    // comparisons fail and the third returns B. The sleep above keeps the two looks at least one
    // interval apart.
    const Picture before = std::exchange(last, Screen(area));
    return last == before;
  });
  return last;
}
