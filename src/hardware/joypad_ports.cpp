#include "hardware/joypad_ports.h"

namespace {

// The buttons, and the directions of the rows that the select word drives low. With no pad
// plugged in, nothing pulls a line down, so whatever row is selected reads as nothing pressed.
constexpr int kButtons = 0x00;
constexpr int kDirections = 0x02;  // written: the row select
constexpr int kLastPortByte = 0x03;

}  // namespace

constexpr IoRegisterTable kJoypadRegisters = [] {
  IoRegisterTable table;
  for (const int offset : {kButtons, kDirections}) {
    table.MapWord(offset, Io_ReadAllOnes, Io_IgnoreWrite);
    table.MapByte(offset, Io_ReadAllOnes, Io_IgnoreWrite);
    table.MapByte(offset + 1, Io_ReadAllOnes, Io_IgnoreWrite);
  }
  table.MapAbsent(kLastPortByte + 1, 0xFF);  // the paddles and light pen above are not built
  return table;
}();
