#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <span>
#include <vector>

#include "common/byte_order.h"
#include "common/text.h"
#include "window/driver.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kDefaultDiskLine = "Hello from the floppy!";
constexpr const char* kQuitQuestion = "Do you really want to quit Orvel?";
constexpr uint32_t kBoxColor = 0x191C2E;

// Mono samples as the sound card or run_machine wrote them.
std::vector<int16_t> ReadSamples(const std::filesystem::path& file) {
  const Bytes bytes = exists(file) ? ReadFile(file) : Bytes{};
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(ReadLe16(bytes, 2 * i));
  }
  return samples;
}

// What follows the silence at the start.
std::span<const int16_t> AfterSilence(std::span<const int16_t> samples) {
  return {std::ranges::find_if(samples, [](int16_t sample) { return sample != 0; }), samples.end()};
}

class Desktop : public WindowTest {
 protected:
  void RunTestCard() {
    RunMachine();
    WaitForCard(&CardReadings::disk, kDefaultDiskLine);
  }

  // A box dims everything behind it.
  void WaitForBox(const std::string& text) {
    WaitForOutput(orvel(), text);
    WaitUntil("a box", [&] { return !ShowsMenuBar(); });
  }
};

TEST_F(Desktop, MouseAndKeysReachTheTestCardUntilF12) {
  Start();
  RunTestCard();

  Xdotool("mousemove_relative -- -130 20");  // more than one of the guest's packets holds
  WaitForCard(&CardReadings::pointer, "030,120");
  Xdotool("mousedown 3");
  WaitForCard(&CardReadings::buttons, "- R");
  Xdotool("mouseup 3 key --delay 0 z a");  // in the other order by their codes
  WaitForCard(&CardReadings::lastKey, "$1E");
  WaitForCard(&CardReadings::buttons, "- -");

  Xdotool("key --delay 0 F11");
  WaitForCard(&CardReadings::pointer, "160,100");
  WaitForCard(&CardReadings::lastKey, "$00");

  Xdotool("key --delay 0 F11 F12");
  WaitForTab(Tab::DiskManager);
  Press(MenuButton::Recorder);  // the mouse is the desktop's again
  WaitForTab(Tab::Recorder);
}

TEST_F(Desktop, QuitAsksThenSavesSettingsThatTheNextStartReads) {
  WriteSettings("[Machine]\nRAMSize = 5\nbUseTexture = 1\n");
  auto first = Launch();
  WaitForOutput(*first, "Show this next time ?");
  Keys("n");
  WaitForTab(Tab::DiskManager);

  Press(MenuButton::Quit);
  WaitForOutput(*first, kQuitQuestion);
  Click(548, 343);  // No
  Press(MenuButton::Options);
  WaitForTab(Tab::Options);
  EXPECT_THAT(ReadSettings(), Not(HasSubstr("bDontShow")));

  Press(MenuButton::Quit);
  Click(448, 343);  // Yes
  EXPECT_EQ(WaitForExit(*first), 0);
  EXPECT_THAT(ReadSettings(), HasSubstr("RAMSize = 1"));
  EXPECT_THAT(ReadSettings(), HasSubstr("bDontShow = 1"));
  EXPECT_FALSE(exists(folder() / "imgui.ini"));

  Start();
  RunTestCard();  // through the texture
  EXPECT_THAT(orvel().Output(), Not(HasSubstr("Show this next time ?")));
}

// The test card's chime, as SDL's disk driver played it, against the same frames made without a
// window: a block that the ring dropped, played twice or overwrote would show.
TEST_F(Desktop, TheSoundCardPlaysEachFrameOnceAndInOrder) {
  constexpr int kChimeFrames = 200;
  const std::filesystem::path programs = std::filesystem::path(ORVEL_PROGRAM).parent_path();
  RunCommand(Text_Format("%s --rom %s --disk %s --frames %d --sound-out made.raw",
                         (programs / "run_machine").c_str(),
                         (programs / "OrvelDefault.ROM").c_str(),
                         (programs / "OrvelDefault.ST").c_str(), kChimeFrames));
  const std::vector<int16_t> made = ReadSamples("made.raw");
  const std::span<const int16_t> chime = AfterSilence(made);

  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (folder() / "played.raw").c_str(), 1);
  Start();
  RunTestCard();
  std::vector<int16_t> played;
  WaitUntil("the chime to be played", [&] {
    played = ReadSamples(folder() / "played.raw");
    return AfterSilence(played).size() >= chime.size();
  });
  const auto difference = std::ranges::mismatch(AfterSilence(played), chime).in2;
  EXPECT_EQ(difference, chime.end()) << "from sample " << difference - chime.begin() << " on";
}

// The card plays 881 samples a frame while the machine keeps up with it; a frame that waited for
// blanks as well would leave it playing silence in between.
TEST_F(Desktop, AFrameSkipLeftFromPcVerticalBlankDoesNotSlowStScreenFreq) {
  constexpr int kCountedFrames = 100;
  const std::filesystem::path played = folder() / "played.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  Start();
  Press(MenuButton::Options);
  Click(24, 237);                               // PC Vertical Blank
  for (int i = 0; i < 6; ++i) Click(239, 192);  // more frame skip
  Click(24, 214);                               // ST Screen Freq.
  RunTestCard();

  int frames = 0;
  const auto samplesAtFrame = [&](int frame) {
    WaitUntil(Text_Format("frame %d", frame), [&] {
      const std::string reading = ReadTestCard(Screen()).frame;
      if (reading.size() != 7 || !std::ranges::all_of(reading, isdigit)) return false;
      frames = std::stoi(reading);
      return frames >= frame;
    });
    return ReadSamples(played).size();
  };
  const size_t first = samplesAtFrame(50);
  const int firstFrame = frames;
  const size_t last = samplesAtFrame(firstFrame + kCountedFrames);
  EXPECT_LT(last - first, 2 * 881 * static_cast<size_t>(frames - firstFrame));

  StopMachine();
  Quit();
  EXPECT_THAT(ReadSettings(), HasSubstr("SyncMode = 1"));
  EXPECT_THAT(ReadSettings(), HasSubstr("FrameSkip = 6"));
}

TEST_F(Desktop, ASecondInstanceIsRefusedAndTheFirstWaitsForTheFocus) {
  Start();
  RunTestCard();
  const auto second = Launch();
  WaitForOutput(*second, "Orvel is already running!");
  WaitUntil("its box", [&] { return Screen().At(400, 275) == kBoxColor; });
  Click(542, 344);  // OK
  EXPECT_EQ(WaitForExit(*second), 0);

  Click(400, 500);
  Keys("b");
  WaitForCard(&CardReadings::lastKey, "$30");
}

// A window of one size: its frame has a title, a window menu and a close box, and no other box.
TEST_F(Desktop, TheWindowCanOnlyBeMovedAndClosed) {
  Start();
  std::string window = RunCommand("xdotool search --name 'Orvel v0.99'");
  window.pop_back();
  // Functions and decorations given; move and close; border, title and menu.
  EXPECT_EQ(RunCommand("xprop -id " + window + " _MOTIF_WM_HINTS"),
            "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0\n");
}

TEST_F(Desktop, RunIsRefusedWithoutATos) {
  WriteFile("OrvelDefault.ROM", Bytes{});  // the current folder comes before the program's
  Start();
  Press(MenuButton::Run);
  WaitForBox("Unable to run, no TOS ROM selected!");
  Keys("Return");
  WaitForTab(Tab::DiskManager);
}

TEST_F(Desktop, ARomThatHaltsAtOnceDoesNotTrapTheUser) {
  Bytes rom = {0x60, 0x2E, 0x01, 0x00, /*odd PC*/ 0, 0xFC, 0, 1, /*base*/ 0, 0xFC, 0, 0};
  rom.resize(64);
  WriteFile("halt.rom", rom);
  WriteSettings(SettingsWithRom(folder() / "halt.rom"));
  Start();
  RunMachine();
  StopMachine();
  RunMachine();
  Keys("F11");
  orvel().Signal(SIGTERM);
  EXPECT_EQ(WaitForExit(orvel()), 0);
  EXPECT_THAT(orvel().Output(), Not(HasSubstr(kQuitQuestion)));
}

TEST_F(Desktop, ABurstOfClicksAndKeysIsTakenInOrder) {
  Start();
  orvel().Signal(SIGSTOP);
  Press(MenuButton::Options);
  Press(MenuButton::Quit);
  Keys("Escape");
  Press(MenuButton::Recorder);
  Press(MenuButton::Run);
  Keys("F12");
  Press(MenuButton::Quit);
  Keys("Return");
  orvel().Signal(SIGCONT);
  EXPECT_EQ(WaitForExit(orvel()), 0);
}

TEST_F(Desktop, WithoutADisplayItSaysSoAndFails) {
  unsetenv("DISPLAY");
  const auto program = Launch();
  EXPECT_EQ(WaitForExit(*program), 255);
  EXPECT_THAT(program->Output(), HasSubstr("there is no display"));
  EXPECT_FALSE(exists(folder() / ".config/orvel/settings.ini"));
}

struct DesktopCase {
  int width;
  int height;
  int zoom;
};

void PrintTo(const DesktopCase& size, std::ostream* out) {
  *out << size.width << 'x' << size.height;
}

class DesktopOfSize : public WindowTest, public testing::WithParamInterface<DesktopCase> {
  void SetUp() override { StartDesktop(GetParam().width, GetParam().height); }
};

TEST_P(DesktopOfSize, TheWindowIsTheLargestWholeMultipleThatFits) {
  const Area middleLine = {0, GetParam().height / 2, GetParam().width, 1};
  const int margins = middleLine.width - kWholeWindow.width * GetParam().zoom;
  const auto program = Launch();
  WaitUntil("the window's width", [&] { return Screen(middleLine).Count(0) == margins; });
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopOfSize,
                         testing::Values(DesktopCase{2560, 1440, 2}, DesktopCase{1080, 1920, 1}));

class WideDesktop : public WindowTest {
  void SetUp() override { StartDesktop(2000, 1200); }
};

TEST_F(WideDesktop, FullScreenMagnifiesThePictureAndTheMouseAlike) {
  const auto program = Launch({"ignored", "-fullscreen"});
  const auto window = [&] {
    const Picture screen = Screen({200, 0, 1600, 1200});
    Picture halved{800, 600, {}};
    for (int i = 0; i < 800 * 600; ++i) {
      halved.pixels.push_back(screen.At(i % 800 * 2, i / 800 * 2));
    }
    return halved;
  };
  WaitUntil("the pages", [&] { return window().At(400, 30) != 0; });
  Click(200 + 2 * 684, 2 * 32);  // Run
  WaitUntil("the test card", [&] { return ReadTestCard(window()).disk == kDefaultDiskLine; });
  EXPECT_EQ(Screen({0, 0, 200, 1200}).Count(0), 200 * 1200);
}

}  // namespace
