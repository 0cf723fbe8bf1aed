// The STE's two extended joystick ports, with no pad plugged in.
#pragma once

#include "hardware/io_registers.h"

extern const IoRegisterTable kJoypadRegisters;
