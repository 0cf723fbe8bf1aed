// The stretch of code that the disassembly pane shows, and how it scrolls. Addresses wrap around at
// 32 bits, so they are only ever compared as distances.
#pragma once

#include <cstdint>

inline constexpr int kCodeLines = 16;

extern uint32_t g_disasmWindowStart;

void Debugger_ShowCodeAt(uint32_t address);

// Moves the window to the PC, unless it holds the PC already.
void Debugger_FollowPc();

// By this many instructions; backwards when negative.
void Debugger_ScrollCode(int lines);
