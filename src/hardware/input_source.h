// Where the keyboard processor gets the user's keys, mouse and joystick, and the time of day.
#pragma once

#include <bitset>
#include <chrono>
#include <cstdint>

// Keys go by DIK code: a number for each position on a PC keyboard.
using KeySet = std::bitset<256>;

struct KeyboardState {
  KeySet down;
  KeySet changed;  // since the poll before
};

struct MouseState {
  int dx = 0;  // motion since the poll before
  int dy = 0;
  bool leftDown = false;
  bool rightDown = false;
  bool leftChanged = false;
  bool rightChanged = false;
};

inline constexpr uint8_t kJoystickUp = 0x01;
inline constexpr uint8_t kJoystickDown = 0x02;
inline constexpr uint8_t kJoystickLeft = 0x04;
inline constexpr uint8_t kJoystickRight = 0x08;
inline constexpr uint8_t kJoystickFire = 0x80;

class InputSource {
 public:
  virtual ~InputSource() = default;

  // False while the input is not the machine's to take: nothing is polled then.
  virtual bool IsLive() = 0;
  virtual KeyboardState PollKeyboard() = 0;
  virtual MouseState PollMouse() = 0;
  virtual uint8_t JoystickBits() = 0;
  // The date and time of day that the machine's clock shows, in no zone of its own.
  virtual std::chrono::local_seconds Now() = 0;
};

// Null leaves the keyboard processor with no input at all.
inline InputSource* g_inputSource = nullptr;
