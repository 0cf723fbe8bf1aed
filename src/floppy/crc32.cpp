/*
 * Computes the CRC a byte at a time from a table built at compile time, carrying the state between
 * calls so that data may come in pieces.
 */
#include "floppy/crc32.h"

#include <array>

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;  // reflected: x^0 is the top bit

constexpr std::array<uint32_t, 256> kRemainders = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t byte = 0; byte < table.size(); ++byte) {
    uint32_t crc = byte;
    // Entry 0x80 ends as kPolynomial itself: seven shifts bring its bit down to bit 0, and the
    // eighth folds the polynomial in.
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? kPolynomial : 0);
    table[byte] = crc;
  }
  return table;
}();

}  // namespace

uint32_t Crc32_Update(uint32_t crc, std::span<const uint8_t> bytes) {
  for (const uint8_t byte : bytes) crc = crc >> 8 ^ kRemainders[(crc ^ byte) & 0xFF];
  return crc;
}
