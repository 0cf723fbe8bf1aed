#include "hardware/psg.h"

#include "common/byte_order.h"
#include "hardware/ym2149.h"

std::array<uint8_t, 16> g_psgRegs{};
PsgQueue g_psgWrites;

namespace {

uint8_t g_psgSelect = 0;

bool IsRegisterSelected() { return g_psgSelect < g_psgRegs.size(); }

uint16_t Psg_ReadData(uint8_t /*offset*/, int32_t /*cycle*/) {
  return IsRegisterSelected() ? g_psgRegs[g_psgSelect] : 0xFF;
}

uint16_t Psg_ReadSelect(uint8_t /*offset*/, int32_t /*cycle*/) { return g_psgSelect; }

void Psg_WriteSelect(uint8_t /*offset*/, uint16_t data, int32_t /*cycle*/) {
  g_psgSelect = LowByte(data);
}

void Psg_WriteData(uint8_t /*offset*/, uint16_t data, int32_t cycle) {
  if (!IsRegisterSelected()) return;
  g_psgRegs[g_psgSelect] = LowByte(data);
  g_psgWrites.Append(cycle, g_psgSelect, LowByte(data));
}

}  // namespace

void Psg_Reset(int32_t cycle) { g_psgWrites.Append(cycle, kYmReset, 0); }

// Only one address line reaches the chip, so its two registers repeat all over the page.
constexpr IoRegisterTable kPsgRegisters = [] {
  IoRegisterTable table;
  for (int offset = 0; offset < 256; offset += 4) {
    table.MapEvenByte<Psg_ReadData, Psg_WriteSelect>(offset);
    table.MapEvenByte<Psg_ReadSelect, Psg_WriteData>(offset + 2);
  }
  return table;
}();
