// The CRC-32 with which a ZIP archive guards its entries.
#pragma once

#include <cstdint>
#include <span>

inline constexpr uint32_t kCrc32Start = 0xFFFFFFFF;

// Start from kCrc32Start; the checksum is the complement of the last result.
uint32_t Crc32_Update(uint32_t crc, std::span<const uint8_t> bytes);
