/*
 * Collects SDL's keyboard and mouse events between the guest's readings and hands them out at the
 * pace of those readings. InputDevice_HandleEvent passes events to the one open device, which
 * files them as key changes, button changes, waiting motion and presses; the Read methods then
 * draw these down. The controller goes another way: its state is fetched from SDL at each reading.
 * Acquire decides whether mouse input is collected, while keys are followed all the time.
 */
#include "platform/input_device.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/button_queue.h"
#include "platform/key_codes.h"
#include "platform/sdl.h"
#include "platform/window.h"

namespace {

// A frame's motion arrives at once, and the guest's packets have only a byte for each axis.
constexpr int kMostMotionPerReading = 127;

// Takes what fits into one reading and leaves the rest for later ones: 300 waiting comes out as
// 127, 127 and 46, then 0.
int TakeMotion(int& waiting) {
  const int motion = std::clamp(waiting, -kMostMotionPerReading, kMostMotionPerReading);
  waiting -= motion;
  return motion;
}

class SdlInputDevice;
SdlInputDevice* g_openDevice = nullptr;

class SdlInputDevice : public InputDevice {
 public:
  SdlInputDevice() {
    SDL_JoystickEventState(SDL_IGNORE);
    g_openDevice = this;
  }
  ~SdlInputDevice() override { g_openDevice = nullptr; }

  void Acquire() override {
    // A repeated call must change nothing, or it would throw away clicks and motion not yet read.
    if (std::exchange(acquired_, true)) return;
    keys_.CatchUp();
    buttons_ = {};
    motion_ = {};
    presses_ = {};
    SDL_StopTextInput();  // or an input method would take keys for itself
    Window_CaptureMouse(true);
  }

  void Unacquire() override {
    acquired_ = false;
    Window_CaptureMouse(false);
    SDL_StartTextInput();
  }

  std::optional<HostKeys> ReadKeyboard() override { return keys_.Read(); }

  std::optional<HostMouse> ReadMouse() override {
    const int dx = TakeMotion(motion_.x);
    const int dy = TakeMotion(motion_.y);
    // Tested after the motion is taken, so the reading that carries the last of it can carry the
    // click too. With 300 waiting, the first two readings repeat the old buttons and the third
    // goes on to the next change.
    const bool arrived = motion_.x == 0 && motion_.y == 0;  // a click waits for the pointer
    const HostKeys& buttons = arrived ? buttons_.Read() : buttons_.lastRead();
    return HostMouse{dx, dy, buttons[SDL_BUTTON_LEFT], buttons[SDL_BUTTON_RIGHT]};
  }

  bool IsHeld(uint8_t key) override { return keys_.held()[key]; }

  std::optional<HostKeys> TakePress(uint8_t key) override {
    if (!presses_[key]) return std::nullopt;
    return std::exchange(presses_[key], std::nullopt);
  }

  bool AcquireJoystick() override {
    joystick_.reset();
    // With joystick events off, this call lets SDL notice controllers plugged in or out before
    // they are counted.
    SDL_JoystickUpdate();
    for (int i = 0; i < SDL_NumJoysticks() && !joystick_; ++i) joystick_.reset(SDL_JoystickOpen(i));
    return joystick_ != nullptr;
  }

  std::optional<HostJoystick> ReadJoystick() override {
    SDL_JoystickUpdate();
    if (!joystick_ || !SDL_JoystickGetAttached(joystick_.get())) return std::nullopt;
    return HostJoystick{Axis(0), Axis(1), SDL_JoystickGetButton(joystick_.get(), 0) != 0};
  }

  // The result says whether the event belongs to the machine. A key is recorded in either case,
  // but is claimed only while the device is acquired.
  bool HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: HandleKey(event.key); return acquired_;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (acquired_) buttons_.Change(event.button.button, event.button.state == SDL_PRESSED);
        return acquired_;
      case SDL_MOUSEMOTION:
        if (acquired_ && Window_IsActive()) AddMotion(event.motion);
        return acquired_;
      case SDL_MOUSEWHEEL:
      case SDL_TEXTINPUT: return acquired_;
      default: return false;
    }
  }

 private:
  // Also while the pages have the keyboard, so that a key held as the machine starts is known.
  void HandleKey(const SDL_KeyboardEvent& event) {
    const uint8_t key = KeyCodes_ToDik(event.keysym.scancode);
    // Repeats are dropped, so a key held down counts as a single press.
    if (key == 0 || event.repeat) return;
    keys_.Change(key, event.state == SDL_PRESSED);
    // Copied after the change, so the key itself can be among those held. A second press before
    // TakePress replaces the first.
    if (event.state == SDL_PRESSED) presses_[key] = keys_.held();
  }

  void AddMotion(const SDL_MouseMotionEvent& event) {
    constexpr int kMostWaiting = 4096;  // a crashed guest never reads
    motion_.x = std::clamp(motion_.x + event.xrel, -kMostWaiting, kMostWaiting);
    motion_.y = std::clamp(motion_.y + event.yrel, -kMostWaiting, kMostWaiting);
  }

  int Axis(int axis) const {
    // Multiplied before dividing, to keep the fraction: 16384 gives 500. SDL's lowest value,
    // -32768, also comes to -1000, since the division cuts towards zero.
    return SDL_JoystickGetAxis(joystick_.get(), axis) * kAxisRange / SDL_JOYSTICK_AXIS_MAX;
  }

  // Declared before joystick_ and therefore destroyed after it.
  SdlSubsystem joysticks_{SDL_INIT_JOYSTICK};
  SdlPtr<SDL_Joystick> joystick_;
  bool acquired_ = false;
  ButtonQueue keys_;
  ButtonQueue buttons_;
  SDL_Point motion_{};
  std::array<std::optional<HostKeys>, 256> presses_;
};

}  // namespace

InputDeviceOrFailure InputDevice_Open() {
  if (!Window_Exists()) return InputFailure::NoInterface;

  // Left to itself, SDL would wake every millisecond to look at the controller.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  return std::make_unique<SdlInputDevice>();
}

bool InputDevice_HandleEvent(const SDL_Event& event) {
  return g_openDevice && g_openDevice->HandleEvent(event);
}
