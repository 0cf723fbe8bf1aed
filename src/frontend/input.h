// The host's keyboard, mouse and game controller: the state that the keyboard processor polls, and
// the keys that the main loop watches.
#pragma once

#include <cstdint>
#include <optional>

#include "hardware/input_source.h"
#include "platform/input_device.h"

extern bool g_useJoystick;      // a setting
extern bool g_joystickPresent;  // a game controller was found at start-up

// False, after telling the user, when there is no keyboard or mouse.
bool Dinput_Init(InputDeviceOrFailure opened);
void Dinput_Release();

// Keyboard and mouse belong to the machine from one call to the other.
void Dinput_Acquire();
void Dinput_Unacquire();

// For the guest. A device that cannot be read reports no change.
KeyboardState Dinput_PollKeyboard();
MouseState Dinput_PollMouse();
void Dinput_PollJoystick();
uint8_t Dinput_JoystickBits();

// For the main loop. These do not depend on the polls, which a crashed guest never reaches. A
// press is taken once, however short it was, and comes with the keys that were down with it.
bool Dinput_KeyDown(uint8_t dik);
std::optional<KeySet> Dinput_TakeKeyPress(uint8_t dik);
