// The CPU's accesses to memory and devices, through the current region lists.
//
// Walking a list is too slow for every access, so each list has a window: the stretch of plain
// memory that its last walk ended in. A handler tries the window inline and comes here on a miss.
#pragma once

#include <bit>
#include <cstdint>

#include "cpu/state.h"

namespace cpu {

enum Vector {
  kBusErrorVector = 2,
  kAddressErrorVector = 3,
  kIllegalVector = 4,
  kZeroDivideVector = 5,
  kChkVector = 6,
  kTrapvVector = 7,
  kPrivilegeVector = 8,
  kTraceVector = 9,
  kLineAVector = 10,
  kLineFVector = 11,
  kSpuriousInterruptVector = 24,  // the autovectors of levels 1-7 follow it
  kFirstTrapVector = 32,
};

// Thrown by an access that fails. It ends the instruction there, at no cost to those that succeed;
// the run loop catches it and takes the exception.
struct AccessFault {
  Vector vector;
  uint32_t address;
};

struct Window {
  uint32_t low = 0;     // even, with the top byte of the address that opened the window
  uint32_t starts = 0;  // how many bytes, or even addresses, an access may start at
  uint8_t* memory = nullptr;

  // Which of the starts an address is. An odd word address turns into a huge number, and so misses.
  template <typename T>
  CPU_INLINE uint32_t Start(uint32_t address) const {
    return sizeof(T) == 1 ? address - low : std::rotr(address - low, 1);
  }

  template <typename T>
  CPU_INLINE bool Holds(uint32_t address) const {
    return Start<T>(address) < starts;
  }

  template <typename T>
  CPU_INLINE static size_t Offset(uint32_t start) {
    return sizeof(T) == 1 ? start : size_t{2} * start;
  }
};

// One for the byte list, and one for the word list, which serves longs too.
inline Window g_readWindows[2];
inline Window g_writeWindows[2];

template <typename T>
inline constexpr Window& g_readWindow = g_readWindows[sizeof(T) > 1];
template <typename T>
inline constexpr Window& g_writeWindow = g_writeWindows[sizeof(T) > 1];

// The whole of an access, for a byte, a word or a long. These work on the saved handler state,
// which a device may change, and throw AccessFault.
template <typename T>
T Cpu_Read(uint32_t address);
template <typename T>
void Cpu_Write(uint32_t address, T value);

// The first record of a list that holds a 24-bit address, or null.
template <typename Record>
const Record* FindRegion(const Record* list, uint32_t address) {
  for (; !list->Holds(address); ++list) {
    if (list->IsEnd()) return nullptr;
  }
  return list;
}

CPU_INLINE const uint8_t* HostAddress(uint32_t pc) {
  return reinterpret_cast<const uint8_t*>(g_hostOffset + pc);  // NOLINT(performance-no-int-to-ptr)
}

// Points the saved hostPc at `pc` and sets the fetch bounds. Where no region holds `pc`, the slice
// ends with the current instruction.
void Cpu_FindFetchRegion(uint32_t pc);

}  // namespace cpu
