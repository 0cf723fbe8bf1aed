/*
 * Turns readings of the host's devices into the states and changes that the machine polls.
 * Dinput_Init keeps the device and publishes g_desktopInput through g_inputSource, which forwards
 * the machine's polls to the functions here. Keyboard and mouse readings are compared with the
 * last one kept, so a change is reported once; the joystick is sampled by Dinput_PollJoystick and
 * served from g_joystickBits in between. Acquiring, polling keys or mouse and watching keys use
 * the device unchecked, so Dinput_Init must have succeeded first.
 */
#include "frontend/input.h"

#include <memory>
#include <utility>

#include "common/local_time.h"
#include "frontend/run_mode.h"
#include "platform/message_box.h"

bool g_useJoystick = false;
bool g_joystickPresent = false;

namespace {

constexpr int kJoystickThreshold = kAxisRange / 2;

std::unique_ptr<InputDevice> g_inputDevice;
bool g_inputAcquired = false;
KeySet g_keyState;
KeySet g_keysLeftDown;  // in the guest's eyes, when it last lost the keyboard
// Kept while the mouse is not acquired, so a button let go in the meantime shows as changed at the
// next reading.
HostMouse g_mouseState;
uint8_t g_joystickBits = 0;

class DesktopInput : public InputSource {
 public:
  bool IsLive() override { return g_runMode == RunMode::Running || g_runMode == RunMode::DebugRun; }
  KeyboardState PollKeyboard() override { return Dinput_PollKeyboard(); }
  MouseState PollMouse() override { return Dinput_PollMouse(); }
  uint8_t JoystickBits() override { return Dinput_JoystickBits(); }
  std::chrono::local_seconds Now() override { return LocalTime_Now(); }
};

DesktopInput g_desktopInput;

const char* FailureText(InputFailure failure) {
  switch (failure) {
    case InputFailure::NoInterface: return "Could not create main DInput object";
    case InputFailure::NoMouse: return "Could not create DirectX8 Mouse Device";
    case InputFailure::MouseFormat: return "Unable to set the DirectX8 Mouse data format.";
    case InputFailure::MouseAccess: return "Unable to set the DirectX8 Mouse cooperative level.";
    case InputFailure::NoKeyboard: return "Could not create DirectX8 Keyboard Device";
    case InputFailure::KeyboardFormat: return "Unable to set the DirectX8 Keyboard data format.";
    case InputFailure::KeyboardAccess:
      return "Unable to set the DirectX8 Keyboard cooperative level.";
  }
  return "";
}

bool UsesJoystick() { return g_joystickPresent && g_useJoystick; }

// Each axis has to pass half its range, so a stick exactly at the threshold still counts as
// centred. Negative y is up.
uint8_t ToJoystickBits(const HostJoystick& stick) {
  return (stick.y < -kJoystickThreshold ? kJoystickUp : 0) |
         (stick.y > kJoystickThreshold ? kJoystickDown : 0) |
         (stick.x < -kJoystickThreshold ? kJoystickLeft : 0) |
         (stick.x > kJoystickThreshold ? kJoystickRight : 0) | (stick.fire ? kJoystickFire : 0);
}

}  // namespace

bool Dinput_Init(InputDeviceOrFailure opened) {
  if (const auto* failure = std::get_if<InputFailure>(&opened)) {
    MessageBox_Show("Input Error", FailureText(*failure), MessageKind::Error);
    return false;
  }
  g_inputDevice = std::move(std::get<std::unique_ptr<InputDevice>>(opened));
  g_joystickPresent = g_inputDevice->AcquireJoystick();
  g_inputSource = &g_desktopInput;
  return true;
}

void Dinput_Release() {
  // Unacquiring needs the device, so it comes before the reset. The flag also keeps this from
  // touching a device that was never opened.
  if (g_inputAcquired) Dinput_Unacquire();
  g_inputSource = nullptr;
  g_inputDevice.reset();
}

void Dinput_Acquire() {
  g_inputDevice->Acquire();
  // Added to the set rather than replacing it, so that acquiring twice without a successful poll
  // in between loses no key.
  g_keysLeftDown |= std::exchange(g_keyState, {});
  g_inputAcquired = true;
}

void Dinput_Unacquire() {
  g_inputDevice->Unacquire();
  g_inputAcquired = false;
}

// A key that was let go while the machine stood still is released now, or it would stick.
KeyboardState Dinput_PollKeyboard() {
  const std::optional<HostKeys> keys = g_inputDevice->ReadKeyboard();
  if (!keys) {
    g_inputDevice->Acquire();
    // The keys in g_keysLeftDown stay there until a reading succeeds.
    return {.down = g_keyState, .changed = {}};
  }
  const KeySet changed = std::exchange(g_keyState, *keys) ^ *keys;
  // If A was down when the machine stopped and is up now, the comparison with the emptied
  // g_keyState finds nothing, but g_keysLeftDown marks A as changed while `down` lacks it: a
  // release.
  return {.down = *keys, .changed = changed | std::exchange(g_keysLeftDown, {})};
}

MouseState Dinput_PollMouse() {
  const HostMouse before = g_mouseState;
  const std::optional<HostMouse> mouse = g_inputDevice->ReadMouse();
  if (!mouse) g_inputDevice->Acquire();
  // A failed reading keeps the buttons as they were and brings no movement.
  g_mouseState = mouse.value_or(HostMouse{.left = before.left, .right = before.right});
  return {.dx = g_mouseState.dx,
          .dy = g_mouseState.dy,
          .leftDown = g_mouseState.left,
          .rightDown = g_mouseState.right,
          .leftChanged = g_mouseState.left != before.left,
          .rightChanged = g_mouseState.right != before.right};
}

void Dinput_PollJoystick() {
  // Cleared first, so a stick that cannot be read counts as centred.
  g_joystickBits = 0;
  if (!UsesJoystick()) return;
  if (const std::optional<HostJoystick> stick = g_inputDevice->ReadJoystick()) {
    g_joystickBits = ToJoystickBits(*stick);
  } else {
    g_inputDevice->AcquireJoystick();
  }
}

uint8_t Dinput_JoystickBits() { return UsesJoystick() ? g_joystickBits : 0; }

bool Dinput_KeyDown(uint8_t dik) { return g_inputDevice->IsHeld(dik); }

std::optional<KeySet> Dinput_TakeKeyPress(uint8_t dik) { return g_inputDevice->TakePress(dik); }
