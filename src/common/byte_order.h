// Byte order: numbers in file formats, and the word-swapped form in which emulated memory is kept.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

static_assert(std::endian::native == std::endian::little,
              "word-swapped memory is laid out for a little-endian host");

constexpr uint8_t HighByte(uint16_t word) { return word >> 8; }
constexpr uint8_t LowByte(uint16_t word) { return word & 0xFF; }
constexpr uint16_t MakeWord(uint8_t high, uint8_t low) { return high << 8 | low; }
constexpr uint32_t MakeLong(uint16_t high, uint16_t low) { return uint32_t{high} << 16 | low; }

constexpr uint16_t ReadBe16(std::span<const uint8_t> bytes, size_t at) {
  return MakeWord(bytes[at], bytes[at + 1]);
}
constexpr uint16_t ReadLe16(std::span<const uint8_t> bytes, size_t at) {
  return MakeWord(bytes[at + 1], bytes[at]);
}
constexpr uint32_t ReadBe32(std::span<const uint8_t> bytes, size_t at) {
  return MakeLong(ReadBe16(bytes, at), ReadBe16(bytes, at + 2));
}
constexpr uint32_t ReadLe32(std::span<const uint8_t> bytes, size_t at) {
  return MakeLong(ReadLe16(bytes, at + 2), ReadLe16(bytes, at));
}
constexpr void WriteBe16(std::span<uint8_t> bytes, size_t at, uint16_t value) {
  bytes[at] = HighByte(value);
  bytes[at + 1] = LowByte(value);
}
constexpr void WriteBe32(std::span<uint8_t> bytes, size_t at, uint32_t value) {
  WriteBe16(bytes, at, value >> 16);
  WriteBe16(bytes, at + 2, value & 0xFFFF);
}

// Emulated memory holds each 68000 word as a host word, so that the commonest access is a plain
// load. The byte at address a then lies at offset a ^ 1, and a long has its halves exchanged.
// T is uint8_t, uint16_t or uint32_t; `memory` is the host address of an even 68000 address.
template <typename T>
T LoadSwapped(const uint8_t* memory, size_t offset) {
  if constexpr (sizeof(T) == 1) offset ^= 1;
  T value;
  std::memcpy(&value, memory + offset, sizeof value);
  if constexpr (sizeof(T) == 4) value = std::rotl(value, 16);
  return value;
}

template <typename T>
void StoreSwapped(uint8_t* memory, size_t offset, T value) {
  if constexpr (sizeof(T) == 1) offset ^= 1;
  if constexpr (sizeof(T) == 4) value = std::rotl(value, 16);
  std::memcpy(memory + offset, &value, sizeof value);
}

// Turns 68000 byte order into the word-swapped form, or back.
constexpr void SwapBytePairs(std::span<uint8_t> bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
}
