// How a chip appears on the I/O bus: a table of handlers for the 256 bytes of its page, built at
// compile time, so that an access never decodes its address twice.
#pragma once

#include <array>
#include <cstdint>

#include "common/byte_order.h"
#include "cpu/cpu_core.h"

// `offset` is the address's low byte, even for a word. A byte travels in bits 0-7; a word has its
// even byte in bits 8-15. `cycle` is the cycle time of the access.
using RegisterReader = uint16_t (*)(uint8_t offset, int32_t cycle);
using RegisterWriter = void (*)(uint8_t offset, uint16_t data, int32_t cycle);

// Where no register answers, the data lines float high and a write goes nowhere.
inline uint16_t Io_ReadAllOnes(uint8_t /*offset*/, int32_t /*cycle*/) { return 0xFFFF; }
inline void Io_IgnoreWrite(uint8_t /*offset*/, uint16_t /*data*/, int32_t /*cycle*/) {}

// Where a chip that this machine lacks would sit, nothing acknowledges the access.
inline uint16_t Io_FaultRead(uint8_t /*offset*/, int32_t /*cycle*/) {
  Cpu_SignalBusError();
  return 0xFFFF;
}
inline void Io_FaultWrite(uint8_t /*offset*/, uint16_t /*data*/, int32_t /*cycle*/) {
  Cpu_SignalBusError();
}

struct IoRegisterTable {
  std::array<RegisterReader, 256> readByte{};
  std::array<RegisterWriter, 256> writeByte{};
  std::array<RegisterReader, 128> readWord{};
  std::array<RegisterWriter, 128> writeWord{};

  constexpr IoRegisterTable() {
    readByte.fill(Io_ReadAllOnes);
    writeByte.fill(Io_IgnoreWrite);
    readWord.fill(Io_ReadAllOnes);
    writeWord.fill(Io_IgnoreWrite);
  }

  constexpr void MapByte(int offset, RegisterReader read, RegisterWriter write) {
    readByte[offset] = read;
    writeByte[offset] = write;
  }

  constexpr void MapWord(int offset, RegisterReader read, RegisterWriter write) {
    readWord[offset / 2] = read;
    writeWord[offset / 2] = write;
  }

  // The offsets from `first` to `last` belong to no chip: every access there faults.
  constexpr void MapAbsent(int first, int last) {
    for (int offset = first; offset <= last; ++offset) {
      MapByte(offset, Io_FaultRead, Io_FaultWrite);
      MapWord(offset & ~1, Io_FaultRead, Io_FaultWrite);
    }
  }

  // An 8-bit register at an odd address, on the low half of the data bus: a word access reaches it
  // too, and reads ones above it.
  template <RegisterReader kRead, RegisterWriter kWrite>
  constexpr void MapOddByte(int offset) {
    MapByte(offset, kRead, kWrite);
    MapWord(
        offset, [](uint8_t even, int32_t cycle) { return MakeWord(0xFF, kRead(even | 1, cycle)); },
        [](uint8_t even, uint16_t data, int32_t cycle) { kWrite(even | 1, LowByte(data), cycle); });
  }

  // One at an even address, on the high half: a word access reads ones below it.
  template <RegisterReader kRead, RegisterWriter kWrite>
  constexpr void MapEvenByte(int offset) {
    MapByte(offset, kRead, kWrite);
    MapWord(
        offset, [](uint8_t even, int32_t cycle) { return MakeWord(kRead(even, cycle), 0xFF); },
        [](uint8_t even, uint16_t data, int32_t cycle) { kWrite(even, HighByte(data), cycle); });
  }
};
