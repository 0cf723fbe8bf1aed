// The memory pane's view and cursor, and typing hexadecimal digits over emulated memory.
#pragma once

#include <cstdint>

inline constexpr int kMemoryColumns = 8;
inline constexpr int kMemoryRows = 16;
inline constexpr int kMemoryViewSize = kMemoryColumns * kMemoryRows;

enum class Nibble { High, Low };

extern uint32_t g_memoryViewStart;
extern uint32_t g_memoryCursor;  // never before the view, but typing can take it past the end
extern Nibble g_hexNibble;       // where the next digit goes

inline uint32_t Debugger_CursorOffset() { return g_memoryCursor - g_memoryViewStart; }

// Reads as the debugger does: a device notices, but nothing faults. Unmapped space gives 0xFF.
uint8_t Debugger_ReadByte(uint32_t address);

// Moves the cursor to the high digit of another byte. A view that it leaves moves as far.
void Debugger_MoveCursor(int bytes);

// Moves the view and the cursor together.
void Debugger_ScrollMemory(int bytes);

// Stores a digit, 0-15, at the cursor and moves on to the next digit. Never scrolls.
void Debugger_StoreDigit(int digit);
