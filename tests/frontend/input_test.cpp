/*
 * Polls the input module against a FakeInput and checks which keys, buttons and directions it
 * reports as down and as changed. A test sets the device's state, polls, and compares; changes are
 * counted from what the last poll reported, so the order of the polls is part of each check. The
 * last test leaves the polls aside and reads the clock through the input source.
 */
#include "frontend/input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "frontend/fake_devices.h"
#include "hardware/input_source.h"

namespace {

constexpr uint8_t kA = 0x1E;
constexpr uint8_t kB = 0x30;

KeySet Keys(std::initializer_list<uint8_t> codes) {
  KeySet keys;
  for (const uint8_t code : codes) keys.set(code);
  return keys;
}

TEST(Input, AFailedReadChangesNothingAndAcquiresAgain) {
  FakeInput& device = Install<FakeInput>(Dinput_Init);
  Dinput_Acquire();
  device.keys = Keys({kA});
  device.mouse = {.dx = 3, .dy = -4, .left = true};
  EXPECT_EQ(Dinput_PollKeyboard().changed, Keys({kA}));
  MouseState mouse = Dinput_PollMouse();
  EXPECT_TRUE(mouse.dx == 3 && mouse.dy == -4 && mouse.leftChanged && !mouse.rightChanged);

  // The keys change and the device is lost at the same time. The first poll must repeat the old
  // state with no changes; the next one sees A go up and B go down together.
  device.keys = Keys({kB});
  device.acquired = false;
  const KeyboardState keyboard = Dinput_PollKeyboard();
  EXPECT_EQ(keyboard.down, Keys({kA}));
  EXPECT_EQ(keyboard.changed, Keys({}));
  EXPECT_EQ(Dinput_PollKeyboard().changed, Keys({kA, kB}));

  device.mouse = {.right = true};
  device.acquired = false;
  mouse = Dinput_PollMouse();
  // The movement of a failed read is zero, while the buttons keep their last state.
  EXPECT_TRUE(mouse.dx == 0 && mouse.dy == 0 && mouse.leftDown && !mouse.leftChanged);
  mouse = Dinput_PollMouse();
  EXPECT_TRUE(!mouse.leftDown && mouse.leftChanged && mouse.rightDown && mouse.rightChanged);
}

TEST(Input, AfterAStopAHeldKeyIsPressedAnewAndOneLetGoIsReleased) {
  FakeInput& device = Install<FakeInput>(Dinput_Init);
  Dinput_Acquire();
  device.keys = Keys({kA, kB});
  Dinput_PollKeyboard();
  Dinput_Unacquire();
  device.keys = Keys({kA});
  Dinput_Acquire();

  const KeyboardState keyboard = Dinput_PollKeyboard();
  EXPECT_EQ(keyboard.down, Keys({kA}));
  // A is held before and after the stop and still counts as changed, since it is pressed anew; B
  // is in the set because it was let go meanwhile.
  EXPECT_EQ(keyboard.changed, Keys({kA, kB}));
  EXPECT_EQ(Dinput_PollKeyboard().changed, Keys({}));
}

TEST(Input, TheJoystickCountsFromHalfItsTravel) {
  // The stick is plugged in before Install, so it is already there when Dinput_Init receives the
  // device.
  auto plugged = std::make_unique<FakeInput>();
  plugged->joystick = HostJoystick{};
  FakeInput& device = Install(Dinput_Init, std::move(plugged));
  const auto bitsAt = [&](std::optional<HostJoystick> stick) {
    device.joystick = stick;
    Dinput_PollJoystick();
    return Dinput_JoystickBits();
  };
  EXPECT_EQ(bitsAt({{1000, 1000, true}}), 0) << "not in use";

  g_useJoystick = true;
  // 500 still counts as centred and 501 does not, on both axes and in both directions. Negative y
  // is up.
  EXPECT_EQ(bitsAt({{500, -500, false}}), 0);
  EXPECT_EQ(bitsAt({{-500, 500, false}}), 0);
  EXPECT_EQ(bitsAt({{501, -501, false}}), kJoystickRight | kJoystickUp);
  EXPECT_EQ(bitsAt({{-501, 501, true}}), kJoystickLeft | kJoystickDown | kJoystickFire);

  EXPECT_EQ(bitsAt(std::nullopt), 0) << "unplugged";
  // The poll that finds the stick again reports nothing yet, though fire is held; the one after it
  // does.
  EXPECT_EQ(bitsAt({{0, 0, true}}), 0) << "found again";
  EXPECT_EQ(bitsAt({{0, 0, true}}), kJoystickFire);
}

// The machine's clock is the one on the user's wall.
TEST(Input, TheClockShowsTheHostsLocalTime) {
  using namespace std::chrono;
  Install<FakeInput>(Dinput_Init);
  // In a TZ string a positive offset lies west of Greenwich, so local time is UTC minus six hours.
  // tzset makes the C library take up the change.
  setenv("TZ", "XST+6", 1);  // six hours behind UTC
  tzset();
  const sys_seconds utc = floor<seconds>(system_clock::now());
  const local_seconds shown = g_inputSource->Now();
  setenv("TZ", "UTC0", 1);
  tzset();
  // The UTC count is relabelled as local time so that the two can be subtracted: -21600 seconds,
  // give or take one for a second that ends between the two readings.
  EXPECT_NEAR((shown - local_seconds{utc.time_since_epoch()}).count(), -6 * 3600, 1);
}

}  // namespace
