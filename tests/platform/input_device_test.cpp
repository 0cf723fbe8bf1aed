/*
 * Sends made-up SDL events to a window and checks what the input device makes of them. Events take
 * effect only in Window_PumpEvents, so each test queues them, pumps and then reads. The device is
 * acquired from the start, which is what lets it capture the mouse.
 */
#include "platform/input_device.h"

#include "platform/key_codes.h"
#include "platform/unseen_window.h"

namespace {

class Input : public UnseenWindow {
 protected:
  Input() { device_->Acquire(); }

  std::unique_ptr<InputDevice> device_ = std::get<0>(InputDevice_Open());
};

// The last key of each run of codes, so that a key missing from a run shows.
TEST(KeyCodes, FollowThePcKeyboard) {
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_RETURN, 0x1C},     {SDL_SCANCODE_GRAVE, 0x29},
      {SDL_SCANCODE_RSHIFT, 0x36},    {SDL_SCANCODE_CAPSLOCK, 0x3A},   {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_MUTE, 0},
  };
  for (const auto& [key, dik] : cases) EXPECT_EQ(KeyCodes_ToDik(key), dik) << key;

  // A letter goes by what the layout types, so the French key in the Q position is A. Where the
  // layout gives no Latin letter or digit, as with & or a Cyrillic letter, the key's position
  // decides.
  EXPECT_EQ(KeyCodes_ToKey({SDL_SCANCODE_Q, 'a', 0, 0}), Key{'A'}) << "French";
  EXPECT_EQ(KeyCodes_ToKey({SDL_SCANCODE_1, '&', 0, 0}), Key{'1'}) << "French";
  EXPECT_EQ(KeyCodes_ToKey({SDL_SCANCODE_G, 0x043F, 0, 0}), Key{'G'}) << "Russian";
  EXPECT_EQ(KeyCodes_ToKey({SDL_SCANCODE_KP_0, SDLK_KP_0, 0, 0}), Key{'0'});
}

TEST_F(Input, ATapBetweenTwoPumpsIsSeenByBothKindsOfReader) {
  SendKey(SDL_SCANCODE_LSHIFT, true);
  Tap(SDL_SCANCODE_F11);
  SendKey(SDL_SCANCODE_LSHIFT, false);
  Click(0, 0);
  Window_PumpEvents();

  const HostKeys both = HostKeys().set(0x2A).set(0x57);
  // All the keys are up again by the time of the pump, so only the record of presses can show the
  // tap.
  EXPECT_FALSE(device_->IsHeld(0x57));
  // The press comes with the keys that were down at that moment, including Shift, and can be taken
  // only once.
  EXPECT_EQ(device_->TakePress(0x57), both);
  EXPECT_EQ(device_->TakePress(0x57), std::nullopt);
  // The first reading gives Shift alone, as changes are played back one at a time.
  device_->ReadKeyboard();
  EXPECT_EQ(device_->ReadKeyboard(), both);
  EXPECT_TRUE(device_->ReadMouse().value().left);
}

TEST_F(Input, TheMouseIsCapturedOnlyWhileAcquiredAndActive) {
  const auto capturedAfter = [](SDL_WindowEventID event) {
    SendWindowEvent(event);
    Window_PumpEvents();
    return SDL_GetRelativeMouseMode() == SDL_TRUE;
  };
  EXPECT_FALSE(capturedAfter(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(Window_IsActive());
  // The device was never released, so regaining the focus is enough to capture the mouse again.
  // After Unacquire it no longer is.
  EXPECT_TRUE(capturedAfter(SDL_WINDOWEVENT_FOCUS_GAINED));
  device_->Unacquire();
  EXPECT_FALSE(capturedAfter(SDL_WINDOWEVENT_FOCUS_GAINED));
}

TEST_F(Input, TheCloseBoxClosesButAltF4DoesNot) {
  for (const SDL_Keymod modifiers : {KMOD_LALT, KMOD_NONE}) {
    // Both ways of closing arrive as the same window event, and only the state of Alt tells them
    // apart.
    SDL_SetModState(modifiers);
    SendWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Window_PumpEvents();
    EXPECT_EQ(Window_CloseRequested(), modifiers == KMOD_NONE);
  }
}

TEST_F(Input, AControllerThatIsPluggedInAgainWorksAgain) {
  // The test needs the virtual stick to be the one that is opened.
  if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller would be taken first";
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(device_->AcquireJoystick());
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 1, 0);
    ASSERT_TRUE(device_->AcquireJoystick());
    // SDL finds only opened sticks by their ID, so this has to follow AcquireJoystick.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    SDL_JoystickSetVirtualAxis(stick, 1, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    const HostJoystick state = device_->ReadJoystick().value();
    EXPECT_TRUE(state.x == 0 && state.y == -kAxisRange && state.fire);

    // Reading the missing stick must also let go of it, so that the next round starts with none
    // and can open a new one.
    SDL_JoystickDetachVirtual(index);
    EXPECT_FALSE(device_->ReadJoystick());
  }
}

}  // namespace
