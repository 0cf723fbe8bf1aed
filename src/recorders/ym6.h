// Writes a YM6 music file: the sound chip's registers, once for each frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "hardware/ym2149.h"

// A frame's shape when the register was not written: a player must not restart the envelope.
inline constexpr uint8_t kYm6ShapeUnchanged = 0xFF;

// True if the file is complete.
bool Ym6_WriteFile(const std::string& path, std::span<const YmRegisters> frames);
