// The TrueType files that the build has put into the program.
#pragma once

#include <cstdint>
#include <span>

std::span<const uint8_t> FontFiles_Sans();
std::span<const uint8_t> FontFiles_SansBold();
std::span<const uint8_t> FontFiles_Mono();
