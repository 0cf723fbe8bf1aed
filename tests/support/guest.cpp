/*
 * Starts the machine on a guest's ROM, runs it by frames while gathering its sound, and reaches
 * into its RAM. The machine is global, so a second Guest resets the one that the first was
 * running.
 */
#include "support/guest.h"

#include <gtest/gtest.h>

#include "common/byte_order.h"
#include "cpu/cpu_core.h"
#include "hardware/memory_block.h"
#include "machine/tos.h"

std::filesystem::path GuestRomPath(std::string_view name) {
  if (name.starts_with('/')) return name;
  // Appends the ending, where replace_extension would cut a name at its last dot.
  return (std::filesystem::path(ORVEL_GUEST_FOLDER) / name).concat(".rom");
}

Guest::Guest(std::string_view name, uint32_t machineType) {
  g_machineType = machineType;
  Tos_LoadImage(GuestRomPath(name));
  // A constructor cannot use ASSERT, so the reset below runs even after a failed load.
  EXPECT_TRUE(g_tosLoaded) << "cannot load " << GuestRomPath(name);
  Emu_Reset(/*cold=*/true);
}

void Guest::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    ASSERT_EQ(Machine_RunFrame(), kCpuSliceDone) << "at PC " << std::hex << g_cpu.pc;
    sound_.insert(sound_.end(), samples().begin(), samples().end());
  }
}

void Guest::RunUntilDone(int maxFrames) {
  for (int frame = 0; frame < maxFrames && PeekWord(kGuestDone) == 0; ++frame) {
    // A fatal failure only leaves RunFrames; this check ends the loop as well.
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  }
  // Also reached when the guest finishes in the very last frame, which still passes.
  ASSERT_NE(PeekWord(kGuestDone), 0) << "the guest is stuck at PC " << std::hex << g_cpu.pc;
}

uint8_t PeekByte(uint32_t address) { return LoadSwapped<uint8_t>(g_ramBase, address); }
uint16_t PeekWord(uint32_t address) { return LoadSwapped<uint16_t>(g_ramBase, address); }
uint32_t PeekLong(uint32_t address) { return LoadSwapped<uint32_t>(g_ramBase, address); }

Bytes PeekBytes(uint32_t address, size_t count) {
  Bytes bytes(count);
  for (uint8_t& byte : bytes) byte = PeekByte(address++);
  return bytes;
}

void PokeWord(uint32_t address, uint16_t value) { StoreSwapped(g_ramBase, address, value); }
void PokeLong(uint32_t address, uint32_t value) { StoreSwapped(g_ramBase, address, value); }

void PokeBytes(uint32_t address, std::span<const uint8_t> bytes) {
  // The element's type sets the width of the store: an int here would write more than one byte.
  for (const uint8_t byte : bytes) StoreSwapped(g_ramBase, address++, byte);
}
