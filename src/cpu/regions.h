// The 68000's view of the machine: ordered lists of address ranges, each either plain host memory
// (word-swapped) or a device. Reads and fetches use the first record that holds the address; a
// write goes to every such record, in order. A default record ends a list.
#pragma once

#include <cstdint>

inline constexpr uint32_t kAddressMask = 0xFFFFFF;  // the address bus has 24 lines

// Drops what the CPU has remembered about the lists. Region::Move, Cpu_Reset and Cpu_SetContext
// call it, so only code that swaps a whole list behind the CPU's back has to.
void Cpu_ForgetRegions();

class Region {
 public:
  constexpr Region() = default;
  constexpr Region(uint32_t low, uint32_t high, uint8_t* hostBase)
      : low_(low), high_(high), hostBase_(hostBase) {}

  uint32_t low() const { return low_; }
  uint32_t high() const { return high_; }          // inclusive
  uint8_t* hostBase() const { return hostBase_; }  // the host address of low()

  bool Holds(uint32_t address) const { return low_ <= address && address <= high_; }
  bool IsEnd() const { return low_ == kEnd; }

  // Gives the record new bounds, between two slices.
  void Move(uint32_t low, uint32_t high) {
    low_ = low;
    high_ = high;
    Cpu_ForgetRegions();
  }

 private:
  static constexpr uint32_t kEnd = 0xFFFFFFFF;

  uint32_t low_ = kEnd;
  uint32_t high_ = kEnd;
  uint8_t* hostBase_ = nullptr;
};

// A range that code can run from. It must lie inside a GuardedMemory, for the CPU looks at the
// bounds only when it jumps.
using FetchRegion = Region;

// A record of a read or write list.
template <typename Handler>
class MemRegion : public Region {
 public:
  using Region::Region;
  constexpr MemRegion(uint32_t first, uint32_t last, Handler device)
      : Region(first, last, nullptr), handler_(device) {}

  Handler handler() const { return handler_; }  // null for plain memory

 private:
  Handler handler_ = nullptr;
};

struct ReadRegion;
struct WriteRegion;

// A device gets the 24-bit address and the cycle time of the access; a byte is in bits 0-7.
using ReadHandler = uint16_t (*)(uint32_t address, const ReadRegion& region, int32_t cycle);
using WriteHandler = void (*)(uint32_t address, uint16_t data, const WriteRegion& region,
                              int32_t cycle);

struct ReadRegion : MemRegion<ReadHandler> {
  using MemRegion::MemRegion;
};
struct WriteRegion : MemRegion<WriteHandler> {
  using MemRegion::MemRegion;
};

// The five lists that make up a memory map.
struct RegionSet {
  FetchRegion* fetch = nullptr;
  ReadRegion* readByte = nullptr;
  ReadRegion* readWord = nullptr;
  WriteRegion* writeByte = nullptr;
  WriteRegion* writeWord = nullptr;

  bool operator==(const RegionSet&) const = default;
};
