/*
 * Keeps the memory pane's start, its cursor and the digit to be typed next as shared state, and
 * reaches emulated memory through the CPU's debug access. Moving or scrolling goes back to the
 * high digit; typing fills a byte in two steps.
 */
#include "debugger/memory_editor.h"

#include "common/byte_order.h"
#include "cpu/cpu_core.h"

uint32_t g_memoryViewStart = 0;
uint32_t g_memoryCursor = 0;
Nibble g_hexNibble = Nibble::High;

uint8_t Debugger_ReadByte(uint32_t address) {
  // Memory is read a word at a time from an even address; the byte at the even address is the
  // word's high half.
  const uint16_t word = Cpu_DebugReadWord(address & ~1u);
  return address & 1 ? LowByte(word) : HighByte(word);
}

void Debugger_MoveCursor(int bytes) {
  // Signed and wider than 32 bits, so that a step to before the view shows as negative: offset 3
  // and -8 bytes give -5.
  const int64_t offset = int64_t{Debugger_CursorOffset()} + bytes;
  // Only a forward step scrolls at the end. A cursor that typing took past it can step back
  // without moving the view.
  if (offset < 0 || (bytes > 0 && offset >= kMemoryViewSize)) g_memoryViewStart += bytes;
  g_memoryCursor += bytes;
  g_hexNibble = Nibble::High;
}

void Debugger_ScrollMemory(int bytes) {
  g_memoryViewStart += bytes;
  g_memoryCursor += bytes;
  g_hexNibble = Nibble::High;
}

void Debugger_StoreDigit(int digit) {
  const uint8_t old = Debugger_ReadByte(g_memoryCursor);
  if (g_hexNibble == Nibble::High) {
    // Each digit is stored at once and the other one kept: A and then 5 typed over 0x3C give 0xAC
    // and then 0xA5.
    Cpu_DebugWriteByte(g_memoryCursor, (old & 0x0F) | digit << 4);
    g_hexNibble = Nibble::Low;
  } else {
    Cpu_DebugWriteByte(g_memoryCursor++, (old & 0xF0) | digit);
    g_hexNibble = Nibble::High;
  }
}
