// Writes a YM6 music file: the sound chip's registers, once for each frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "hardware/ym2149.h"

// A frame's shape when the register was not written: a player must not restart the envelope.
inline constexpr uint8_t kYm6ShapeUnchanged = 0xFF;

// 0 if the file is complete; else the errno value of the call that failed, and no file is left.
int Ym6_WriteFile(const std::string& path, std::span<const YmRegisters> frames);
