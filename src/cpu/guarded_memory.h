// Host memory that 68000 code may run from. The CPU checks no bounds when it steps or branches, so
// the block lies between two margins of trapping opcodes, each wider than a branch can reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/byte_order.h"

// ILLEGAL. Fetched at an odd address, a run of these reads as 0xFC4A, which traps as line F.
inline constexpr uint16_t kTrappingOpcode = 0x4AFC;

class GuardedMemory {
 public:
  // `size` bytes of zeros; the size is even.
  explicit GuardedMemory(size_t size) : storage_(kMargin + size + kMargin) {
    for (size_t at = 0; at < kMargin; at += 2) {
      StoreSwapped(storage_.data(), at, kTrappingOpcode);
      StoreSwapped(storage_.data(), kMargin + size + at, kTrappingOpcode);
    }
  }

  uint8_t* data() { return storage_.data() + kMargin; }
  size_t size() const { return storage_.size() - 2 * kMargin; }

 private:
  static constexpr size_t kMargin = 0x10000;

  std::vector<uint8_t> storage_;
};
