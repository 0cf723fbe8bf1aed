// A machine with no TOS, whose CPU waits at kCode for words that the test pokes into RAM.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/byte_order.h"
#include "cpu/cpu_core.h"
#include "hardware/memory_block.h"
#include "machine/machine.h"

using Words = std::vector<uint16_t>;

inline constexpr uint32_t kCode = 0x1000;
inline constexpr uint32_t kStack = 0x8000;
inline constexpr uint16_t kNop = 0x4E71;

inline void Poke(uint32_t address, const Words& words) {
  for (const uint16_t word : words) {
    StoreSwapped(g_ramBase, address, word);
    address += 2;
  }
}

class DebuggerFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Machine_Init());
    Machine_SetRamSize(0);
    StoreSwapped<uint32_t>(g_romBase, 0, kStack);  // the reset vectors
    StoreSwapped<uint32_t>(g_romBase, 4, kCode);
    Emu_Reset(/*cold=*/true);
  }

  void TearDown() override { Machine_Shutdown(); }
};
