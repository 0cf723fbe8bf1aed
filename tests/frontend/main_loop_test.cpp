/*
 * Drives the front end one main loop pass at a time, with a guest program in the machine and fake
 * graphics, input and sound around it. Between passes a test presses keys, makes a device fail or
 * moves the sound cursor. Afterwards it reads the run mode, the guest's RAM, the pixels on the
 * fake screen, the letters of the graphics calls and the sizes of the sound blocks. The fixture
 * has already pressed Run, so the first pass of a test runs the machine.
 */
#include "frontend/main_loop.h"

#include <gmock/gmock.h>

#include "cpu/cpu_core.h"
#include "debugger/commands.h"
#include "frontend/display.h"
#include "frontend/fake_devices.h"
#include "frontend/frame_end.h"
#include "frontend/input.h"
#include "frontend/main_window.h"
#include "frontend/run_mode.h"
#include "frontend/sound_output.h"
#include "hardware/keymap.h"
#include "hardware/timing.h"
#include "machine/scheduler.h"
#include "recorders/screenshot.h"
#include "recorders/sound_recorder.h"
#include "status/screen_messages.h"
#include "support/guest.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Not;

constexpr uint32_t kSomeRam = 0x2000;
constexpr uint16_t kWhite = 0xFFFF;

// The guest's screen is red, and it counts its starts in its first result.
class MainLoop : public testing::Test {
 protected:
  MainLoop() {
    g_frameEndHook = FrameEnd_Run;
    g_lastTab = Tab::Recorder;
    // The members are built before this body runs, so the guest and the three devices are in place
    // when Run is pressed.
    MainWindow_PressButton(MenuButton::Run);
  }

  static void Passes(int count) {
    for (int i = 0; i < count; ++i) MainLoop_Pass();
  }

  void Tap(uint8_t key) {
    // The press is noted and the key is up again before the next pass, so only code that takes
    // presses can notice it; the held keys do not show it.
    input_.Press(key);
    input_.keys.reset(key);
  }

  ScratchFolder folder_;
  Guest guest_{"red_screen"};
  FakeGraphics& graphics_ = Install<FakeGraphics>(D3d_Init);
  FakeInput& input_ = Install<FakeInput>(Dinput_Init);
  FakeSound& sound_ = Install<FakeSound>(SoundOutput_Init);
};

TEST_F(MainLoop, F11ResetsOnceAndHoldsTheMachineUntilItIsReleased) {
  Passes(1);
  PokeWord(kSomeRam, 0x1234);
  // Unlike Tap, this leaves the key held, which is what keeps the machine waiting.
  input_.Press(kDikF11);
  Passes(5);
  EXPECT_EQ(g_runMode, RunMode::AfterReset);
  EXPECT_EQ(PeekWord(kGuestResults), 1);
  EXPECT_THAT(graphics_.screen, Each(0));

  input_.keys.reset();
  Passes(5);
  // The second start is counted only after the release, and the word in RAM is still there, so the
  // reset was a warm one.
  EXPECT_EQ(PeekWord(kGuestResults), 2);
  EXPECT_EQ(PeekWord(kSomeRam), 0x1234);
}

TEST_F(MainLoop, ShiftMakesTheResetColdEvenIfBothKeysAreUpAgain) {
  for (const uint8_t shift : {kDikLeftShift, kDikRightShift}) {
    PokeWord(kSomeRam, 0x1234);
    input_.Press(shift);
    input_.Press(kDikF11);
    // Both keys are up before any pass has run. Shift can now be known only from the set of keys
    // stored with the F11 press.
    input_.keys.reset();
    Passes(2);
    EXPECT_EQ(PeekWord(kSomeRam), 0);
    EXPECT_EQ(g_runMode, RunMode::Running);
  }
}

TEST_F(MainLoop, ACpuThatLosesItsProgramGetsAColdReset) {
  PokeWord(kSomeRam, 0x1234);
  // Leads the CPU away from the guest. RAM must then be wiped, and the guest started once from its
  // beginning.
  g_cpu.pc = 0xE00000;
  Passes(2);
  EXPECT_EQ(PeekWord(kSomeRam), 0);
  EXPECT_EQ(PeekWord(kGuestResults), 1);
}

TEST_F(MainLoop, F12GivesBackSoundAndInputAndKeepsTheLastFrame) {
  for (const RunMode mode : {RunMode::Running, RunMode::DebugRun}) {
    Emu_SetRunMode(mode);
    Passes(2);
    EXPECT_TRUE(input_.acquired && sound_.playing);
    Tap(kDikF12);
    Passes(2);
    EXPECT_EQ(g_runMode, RunMode::Stopped);
    EXPECT_FALSE(input_.acquired || sound_.playing);
    EXPECT_THAT(graphics_.screen, Each(0));
    // The screen has been cleared by now, but the kept frame still has the guest's red in the
    // middle of its height. In 5-6-5 pixels, 0xE000 is a red of 28 out of 31.
    EXPECT_GE(Screenshot_Pixels()[kShotWidth * kShotHeight / 2], 0xE000);
  }
}

// The debugger's step runs the frame's end while the mode is Stopped, and so the card is stopped.
TEST_F(MainLoop, AStepAcrossTheFrameEndWaitsForNoRoomInTheSound) {
  Passes(6);  // the ring is full
  Tap(kDikF12);
  Passes(2);
  ASSERT_EQ(g_runMode, RunMode::Stopped);
  // The fake plays nothing while stopped, so a wait for room in the full ring would bring none.
  const int waits = sound_.waits;
  graphics_.calls.clear();
  // Puts the CPU at the end of the frame, so that a single step crosses it. A smaller frameCycle
  // afterwards shows that the new frame has begun.
  g_cpu.frameCycle = kCyclesPerFrame;
  Debugger_Step();
  EXPECT_EQ(graphics_.calls, "P");
  EXPECT_LT(g_cpu.frameCycle, kCyclesPerFrame);
  EXPECT_EQ(sound_.waits, waits);
}

TEST_F(MainLoop, TheSyncModeDecidesHowManySamplesAFrameHas) {
  Passes(1);
  g_syncMode = SyncMode::PcVerticalBlank;
  for (const int played : {100, 900, 0, 4095}) {
    sound_.Advance(played);
    Passes(1);
  }
  // 881 is the block of the first pass. The stretches of 100 and 0 samples give no block, and the
  // 100 are not carried over: the next block is 900, not 1000.
  EXPECT_THAT(sound_.blocks, ElementsAre(881, 900, 4095));
  EXPECT_EQ(sound_.waits, 0);
}

// The first frame in "None" plays nothing, since the card has played nothing since the last.
TEST_F(MainLoop, ARecordingGetsWholeFramesEvenOfSilenceAndIsCompletedAtShutdown) {
  std::filesystem::create_directory(kSoundFolder);
  g_soundRecorder = std::make_unique<SoundRecorder>(nullptr, false);
  const std::string file = g_soundRecorder->fileName();
  Passes(2);
  g_syncMode = SyncMode::None;
  Passes(1);
  sound_.Advance(900);
  Passes(1);
  // The card got three blocks for four passes, the last of 900 samples. The recording does not
  // follow these sizes: it has 881 samples for each pass, including the one that sent the card
  // nothing.
  EXPECT_THAT(sound_.blocks, ElementsAre(881, 881, 900));

  // The recording is completed here, so the samples in the file can be counted only afterwards.
  SoundOutput_Shutdown();
  EXPECT_EQ(RunCommand("soxi -s " + file), "3524\n");  // 4 frames of 881
}

TEST_F(MainLoop, MessagesAreDrawnOnlyWhileProfiling) {
  g_screenMessages.Add("Hello", kNoExpiry, /*blink=*/false);
  Passes(3);
  EXPECT_THAT(graphics_.screen, Not(Contains(kWhite)));
  g_profileEnabled = true;
  Passes(1);
  EXPECT_THAT(graphics_.screen, Contains(kWhite));
}

// The lines and the scope stay on the screen, and out of the shot.
TEST_F(MainLoop, AShotHoldsTheMachinesPictureAloneAndTheScreenShowsTheLinesOverIt) {
  // Returns a copy, because the next shot replaces the pixels. It leaves the machine stopped, so
  // Run must be pressed before it is called again.
  const auto shoot = [&] {
    Passes(2);
    Tap(kDikF12);
    Passes(2);
    return std::vector(Screenshot_Pixels().begin(), Screenshot_Pixels().end());
  };
  const std::vector<uint16_t> bare = shoot();
  EXPECT_GE(bare[kShotWidth * kShotHeight / 2], 0xE000);

  g_screenMessages.Add("Hello", kNoExpiry, /*blink=*/false);
  g_profileEnabled = g_soundDebugEnabled = true;
  MainWindow_PressButton(MenuButton::Run);
  Passes(2);
  // First shows that the lines really are on the screen; otherwise the equal shots below would
  // prove nothing.
  EXPECT_THAT(graphics_.screen, Contains(kWhite));
  EXPECT_EQ(shoot(), bare);
  EXPECT_EQ(Screenshot_ColorCount(), 2);
}

TEST_F(MainLoop, AFrameThatCannotBeLockedIsStillPresentedAndHeard) {
  Passes(1);
  graphics_.calls.clear();
  // The back buffer was made long before, but it reads this flag through its reference, so its
  // next lock fails.
  graphics_.locksFail = true;
  Passes(2);
  EXPECT_EQ(graphics_.calls, "PP");
  EXPECT_THAT(sound_.blocks, ElementsAre(881, 881, 881));
}

}  // namespace
