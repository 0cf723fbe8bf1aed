#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <span>
#include <vector>

#include "common/text.h"
#include "hardware/samples.h"
#include "window/driver.h"
#include "window/played_sound.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kDefaultDiskLine = "Hello from the floppy!";
constexpr const char* kQuitQuestion = "Do you really want to quit Orvel?";
constexpr uint32_t kBoxColor = 0x191C2E;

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

// Tests that time the machine by the sound card. They run with no other test beside them, for a
// host too busy to keep up makes the card wait for the frames with silence.
class Pacing : public Desktop {
 protected:
  void PlayInto(const std::filesystem::path& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }

  // Waits for the test card to show the frame, and gives the frame shown and the samples that the
  // card has played by then.
  std::pair<int, size_t> PlayedByFrame(const std::filesystem::path& played, int frame) {
    const int shown = WaitForFrame(frame);
    return {shown, ReadSamples(played).size()};
  }

  // Over `count` frames from the frame given.
  double SamplesPerFrame(const std::filesystem::path& played, int from, int count) {
    const auto [first, before] = PlayedByFrame(played, from);
    const auto [last, after] = PlayedByFrame(played, first + count);
    return static_cast<double>(after - before) / (last - first);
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
  EXPECT_THAT(ReadSettings(), HasSubstr("RAMSize = 5"));  // not taken, and so kept as it was
  EXPECT_THAT(ReadSettings(), HasSubstr("bDontShow = 1"));
  EXPECT_FALSE(exists(folder() / "imgui.ini"));

  Start();
  RunTestCard();  // through the texture
  EXPECT_THAT(orvel().Output(), Not(HasSubstr("Show this next time ?")));
}

// The test card's chime, as SDL's disk driver played it, against the same frames made without a
// window: a block that the ring dropped, played twice or overwrote would show.
TEST_F(Pacing, TheSoundCardPlaysEachFrameOnceAndInOrder) {
  constexpr int kChimeFrames = 200;
  const std::filesystem::path programs = std::filesystem::path(ORVEL_PROGRAM).parent_path();
  RunCommand(Text_Format("%s --rom %s --disk %s --frames %d --sound-out made.raw",
                         (programs / "run_machine").c_str(),
                         (programs / "OrvelDefault.ROM").c_str(),
                         (programs / "OrvelDefault.ST").c_str(), kChimeFrames));
  const std::vector<int16_t> made = ReadSamples("made.raw");

  PlayInto(folder() / "played.raw");
  Start();
  RunTestCard();
  Playback playback;
  WaitUntil("the chime to be played", [&] {
    playback = ComparePlayback(ReadSamples(folder() / "played.raw"), made);
    return playback.outcome != Playback::Playing;
  });
  EXPECT_EQ(playback.outcome, Playback::Played)
      << "from sample " << playback.at << " on, after " << playback.late
      << " samples of silence while the card waited";
}

// The card plays 881 samples a frame while the machine keeps up with it; a frame that waited for
// blanks as well would leave it playing silence in between, and nine waits add eight of the
// display's periods at least. The frames before the frame skip are the measure of how fast the host
// lets the machine go.
TEST_F(Pacing, AFrameSkipLeftFromPcVerticalBlankDoesNotSlowStScreenFreq) {
  constexpr int kCountedFrames = 50;
  const std::filesystem::path played = folder() / "played.raw";
  PlayInto(played);
  Start();
  RunTestCard();
  const double unskipped = SamplesPerFrame(played, 50, kCountedFrames);
  StopMachine();

  Press(MenuButton::Options);
  Click(24, 237);                               // PC Vertical Blank
  for (int i = 0; i < 9; ++i) Click(239, 192);  // the most frame skip
  Click(24, 214);                               // ST Screen Freq.
  RunMachine();
  const int resumed = PlayedByFrame(played, 0).first;
  const double skipped = SamplesPerFrame(played, resumed + 10, kCountedFrames);
  EXPECT_LT(skipped - unskipped, 3 * kSamplesPerFrame)
      << skipped << " samples a frame with the frame skip, " << unskipped << " without";

  StopMachine();
  Quit();
  EXPECT_THAT(ReadSettings(), HasSubstr("SyncMode = 1"));
  EXPECT_THAT(ReadSettings(), HasSubstr("FrameSkip = 9"));
}

TEST_F(Desktop, ASecondInstanceIsRefusedAndTheFirstWaitsForTheFocus) {
  Start();
  RunTestCard();
  const auto second = Launch();
  WaitForOutput(*second, "Orvel is already running!");
  WaitUntil("its box", [&] { return Screen().At(400, 275) == kBoxColor; });
  Click(542, 344);  // OK
  EXPECT_EQ(WaitForExit(*second), 0);

  // The machine goes on once its window has the focus again: then a key reaches it.
  Click(400, 500);
  WaitForFrame(WaitForFrame(0) + 2);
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
