// Runs a small 68000 program as the ROM of a whole machine, and shows what it did.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "headless/headless_host.h"
#include "machine/machine.h"
#include "support/files.h"

// Where guest.inc puts things.
inline constexpr uint32_t kGuestDone = 0x600;       // a word, set by FINISH
inline constexpr uint32_t kGuestArguments = 0x680;  // for the test to fill before it runs
inline constexpr uint32_t kGuestResults = 0x700;    // for the guest to fill
inline constexpr uint32_t kGuestScreen = 0x78000;

// The ROM that orvel_add_guests made from <name>.s. An absolute path stands for itself.
std::filesystem::path GuestRomPath(std::string_view name);

// A machine that has just been switched on with a guest's ROM.
class Guest : public HeadlessHost {
 public:
  explicit Guest(std::string_view name, uint32_t machineType = kMachineStf);

  // These fail the test if the CPU halts or loses its program.
  void RunFrames(int count);
  void RunUntilDone(int maxFrames = 50);  // also fails it if the guest does not FINISH in time

  // All of it, from the first frame on.
  const std::vector<int16_t>& sound() const { return sound_; }

 private:
  std::vector<int16_t> sound_;
};

// The machine's RAM, in 68000 byte order.
uint8_t PeekByte(uint32_t address);
uint16_t PeekWord(uint32_t address);
uint32_t PeekLong(uint32_t address);
Bytes PeekBytes(uint32_t address, size_t count);
void PokeWord(uint32_t address, uint16_t value);
void PokeLong(uint32_t address, uint32_t value);
void PokeBytes(uint32_t address, std::span<const uint8_t> bytes);
