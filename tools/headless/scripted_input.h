// Keys, mouse and joystick that a script or a test works, in place of a user.
#pragma once

#include <chrono>
#include <cstdint>
#include <queue>

#include "hardware/input_source.h"

// Where the clock starts unless told otherwise: the same in every run.
inline constexpr std::chrono::local_seconds kScriptedInputStartTime =
    std::chrono::local_days{std::chrono::year{2000} / 1 / 1} + std::chrono::hours{12};

// Actions wait their turn, so the machine sees even a key that goes down and up between two polls.
class ScriptedInput final : public InputSource {
 public:
  static constexpr int kLeftButton = 1;
  static constexpr int kRightButton = 2;

  void SetKey(uint8_t dik, bool down) { keyActions_.push({dik, down}); }
  void MoveMouse(int dx, int dy, int buttons) { mouseActions_.push({dx, dy, buttons}); }
  void SetJoystick(uint8_t bits) { joystickBits_ = bits; }
  void SetTime(std::chrono::local_seconds now) { now_ = now; }
  // At each frame's end: the clock moves on with the machine, a second every 50 frames, whatever
  // the host's clock does.
  void CountFrame();

  bool IsLive() override { return true; }
  KeyboardState PollKeyboard() override;
  MouseState PollMouse() override;
  uint8_t JoystickBits() override { return joystickBits_; }
  std::chrono::local_seconds Now() override { return now_; }

 private:
  struct KeyAction {
    uint8_t dik;
    bool down;
  };
  struct MouseAction {
    int dx;
    int dy;
    int buttons;
  };

  std::queue<KeyAction> keyActions_;
  std::queue<MouseAction> mouseActions_;
  KeySet keysDown_;
  int buttons_ = 0;
  uint8_t joystickBits_ = 0;
  std::chrono::local_seconds now_ = kScriptedInputStartTime;
  int framesIntoSecond_ = 0;
};
