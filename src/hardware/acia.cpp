#include "hardware/acia.h"

#include "hardware/ikbd.h"
#include "hardware/mfp.h"

namespace {

constexpr uint8_t kKeyboardStatus = 0x00;
constexpr uint8_t kKeyboardData = 0x02;
constexpr uint8_t kMidiStatus = 0x04;
constexpr uint8_t kMidiData = 0x06;

constexpr uint8_t kReceiverFull = 0x01;
constexpr uint8_t kTransmitterEmpty = 0x02;
constexpr uint8_t kInterruptRequest = 0x80;

// By offset. A port's control byte shares the address of its status, and lands there.
std::array<uint8_t, kMidiData + 1> g_aciaRegs{};

uint16_t Acia_ReadRegister(uint8_t offset, int32_t /*cycle*/) { return g_aciaRegs[offset]; }

void Acia_StoreRegister(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  g_aciaRegs[offset] = data;
}

// Sending takes no time.
uint16_t Acia_ReadStatus(uint8_t offset, int32_t /*cycle*/) {
  return g_aciaRegs[offset] | kTransmitterEmpty;
}

// Nothing is plugged into the MIDI port, so it never receives, whatever its control byte asks.
uint16_t Acia_ReadMidiStatus(uint8_t /*offset*/, int32_t /*cycle*/) { return kTransmitterEmpty; }

uint16_t Acia_ReadData(uint8_t /*offset*/, int32_t /*cycle*/) {
  g_aciaRegs[kKeyboardStatus] = 0;
  Mfp_ReleaseLine(kGpipAcia);
  return g_aciaRegs[kKeyboardData];
}

void Acia_WriteData(uint8_t /*offset*/, uint16_t data, int32_t /*cycle*/) { Ikbd_WriteData(data); }

}  // namespace

constexpr IoRegisterTable kAciaRegisters = [] {
  IoRegisterTable table;
  table.MapByte(kKeyboardStatus, Acia_ReadStatus, Acia_StoreRegister);
  table.MapByte(kKeyboardData, Acia_ReadData, Acia_WriteData);
  table.MapByte(kMidiStatus, Acia_ReadMidiStatus, Io_IgnoreWrite);
  table.MapByte(kMidiData, Acia_ReadRegister, Acia_StoreRegister);
  return table;
}();

bool Acia_Receive() {
  if (!Ikbd_HasData()) return false;
  const uint8_t byte = Ikbd_Pop();
  g_aciaRegs[kKeyboardData] = byte;
  g_aciaRegs[kKeyboardStatus] |= kInterruptRequest | kReceiverFull;
  Mfp_AssertLine(kGpipAcia);
  return true;
}
