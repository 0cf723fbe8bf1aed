// Reaches a chip's registers as the bus does, but without the rest of the machine.
#pragma once

#include <cstdint>

#include "hardware/io_registers.h"

struct ChipPage {
  const IoRegisterTable& table;

  uint8_t Byte(uint8_t offset, int32_t cycle = 0) const {
    return table.readByte[offset](offset, cycle);
  }
  uint16_t Word(uint8_t offset, int32_t cycle = 0) const {
    return table.readWord[offset / 2](offset, cycle);
  }
  void SetByte(uint8_t offset, uint8_t data, int32_t cycle = 0) const {
    table.writeByte[offset](offset, data, cycle);
  }
  void SetWord(uint8_t offset, uint16_t data, int32_t cycle = 0) const {
    table.writeWord[offset / 2](offset, data, cycle);
  }
};
