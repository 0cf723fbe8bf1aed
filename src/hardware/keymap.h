// PC keys, by their DIK codes, and the ST keys they stand for.
#pragma once

#include <array>
#include <cstdint>

inline constexpr uint8_t kDikLeftControl = 0x1D;
inline constexpr uint8_t kDikLeftShift = 0x2A;
inline constexpr uint8_t kDikRightShift = 0x36;
inline constexpr uint8_t kDikF11 = 0x57;
inline constexpr uint8_t kDikF12 = 0x58;
inline constexpr uint8_t kDikRightControl = 0x9D;
inline constexpr uint8_t kDikUp = 0xC8;
inline constexpr uint8_t kDikLeft = 0xCB;
inline constexpr uint8_t kDikRight = 0xCD;
inline constexpr uint8_t kDikDown = 0xD0;

// The ST scan code of each DIK code; 0 for a key that the ST does not get.
extern const std::array<uint8_t, 256> g_dikToSt;
