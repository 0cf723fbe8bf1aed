// The 68000's view of the machine: ordered lists of address ranges, each either plain host memory
// (word-swapped) or a device. Reads and fetches use the first record that holds the address; a
// write goes to every such record, in order.
#pragma once

#include <cstdint>

inline constexpr uint32_t kAddressMask = 0xFFFFFF;  // the address bus has 24 lines
inline constexpr uint32_t kEndOfRegions = 0xFFFFFFFF;

// A range that code can run from. A default record ends a list.
struct FetchRegion {
  uint32_t low = kEndOfRegions;
  uint32_t high = kEndOfRegions;  // inclusive
  intptr_t hostOffset = 0;        // host address minus 68000 address

  // `memory` must lie inside a GuardedMemory: the CPU never checks a fetch against `high`.
  static FetchRegion Over(uint32_t low, uint32_t high, const uint8_t* memory) {
    return {low, high, reinterpret_cast<intptr_t>(memory) - intptr_t{low}};
  }

  bool Holds(uint32_t address) const { return low <= address && address <= high; }
  bool IsEnd() const { return low == kEndOfRegions; }
};

// Drops what the CPU has remembered about the lists. MemRegion::Move, Cpu_Reset and Cpu_SetContext
// call it, so only code that swaps a whole list behind the CPU's back has to.
void Cpu_ForgetRegions();

// A record of a read or write list. A default record ends a list.
template <typename Handler>
class MemRegion {
 public:
  constexpr MemRegion() = default;
  constexpr MemRegion(uint32_t low, uint32_t high, uint8_t* hostBase)
      : low_(low), high_(high), hostBase_(hostBase) {}
  constexpr MemRegion(uint32_t low, uint32_t high, Handler device)
      : low_(low), high_(high), handler_(device) {}

  uint32_t low() const { return low_; }
  uint32_t high() const { return high_; }          // inclusive
  Handler handler() const { return handler_; }     // null for plain memory
  uint8_t* hostBase() const { return hostBase_; }  // the host address of low()

  bool Holds(uint32_t address) const { return low_ <= address && address <= high_; }
  bool IsEnd() const { return low_ == kEndOfRegions; }

  // Gives the record new bounds, between two slices.
  void Move(uint32_t low, uint32_t high) {
    low_ = low;
    high_ = high;
    Cpu_ForgetRegions();
  }

 private:
  uint32_t low_ = kEndOfRegions;
  uint32_t high_ = kEndOfRegions;
  Handler handler_ = nullptr;
  uint8_t* hostBase_ = nullptr;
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
