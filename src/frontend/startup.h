// The program from start to end: bring everything up, run the main loop, and take it down again.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/graphics_device.h"
#include "platform/input_device.h"
#include "platform/sound_device.h"

// How the devices are opened, once the window exists.
struct HostDevices {
  std::function<GraphicsDeviceOrFailure()> openGraphics = GraphicsDevice_Open;
  std::function<InputDeviceOrFailure()> openInput = InputDevice_Open;
  std::function<SoundDeviceOrFailure(int, int)> openSound = SoundDevice_Open;
};

inline constexpr int kExitNoDevice = -1;

// Gives 0 after a normal exit or a refused start, kExitNoDevice without a display or input.
int Emu_Main(std::span<const std::string> arguments, const HostDevices& devices = {});
