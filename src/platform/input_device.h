// The host's keyboard, mouse and game controller, as the emulated machine gets them.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

// One bit for each DIK code, the number of a position on the keyboard.
using HostKeys = std::bitset<256>;

struct HostMouse {
  int dx = 0;  // motion since the reading before
  int dy = 0;
  bool left = false;
  bool right = false;
};

inline constexpr int kAxisRange = 1000;

struct HostJoystick {
  int x = 0;  // -kAxisRange (left or up) to kAxisRange
  int y = 0;
  bool fire = false;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;

  // Takes keyboard and mouse away from the pages and the desktop, or gives them back.
  virtual void Acquire() = 0;
  virtual void Unacquire() = 0;

  // Successive readings go through every change in its order, however short a press was. A
  // reading fails when the device has to be acquired again.
  virtual std::optional<HostKeys> ReadKeyboard() = 0;
  virtual std::optional<HostMouse> ReadMouse() = 0;

  // These two follow the real keyboard, however far the readings lag behind it. A press is taken
  // once, and comes with the keys that were down at that moment.
  virtual bool IsHeld(uint8_t key) = 0;
  virtual std::optional<HostKeys> TakePress(uint8_t key) = 0;

  // Looks for a game controller; false when none is plugged in.
  virtual bool AcquireJoystick() = 0;
  virtual std::optional<HostJoystick> ReadJoystick() = 0;
};

enum class InputFailure {
  NoInterface = 100,
  NoMouse = 101,
  MouseFormat = 102,
  MouseAccess = 103,
  NoKeyboard = 201,
  KeyboardFormat = 202,
  KeyboardAccess = 203,
};
using InputDeviceOrFailure = std::variant<std::unique_ptr<InputDevice>, InputFailure>;

// The devices that work Orvel's window.
InputDeviceOrFailure InputDevice_Open();
