// What the debugger's panes show. Reading a device register has side effects, so the machine is
// read only when a command draws a pane into g_panes; the window repaints itself from that copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "debugger/code_window.h"
#include "debugger/memory_editor.h"

inline constexpr int kInstructionWidth = 44;  // characters

struct RegisterRow {
  std::string left;    // a data register, or SR
  std::string middle;  // an address register, the PC or the cycle counter
  std::string memory;  // what the address register points at
};

struct FlagLetter {
  char letter = ' ';
  bool set = false;
};

struct CodeLine {
  std::string address;
  std::string instruction;
  bool atPc = false;
  bool hasBreakpoint = false;
};

struct MemoryCell {
  std::string digits;
  char character = ' ';  // in code page 1252
};

struct Caret {
  uint32_t offset = 0;  // from the start of the view
  Nibble nibble = Nibble::High;

  bool operator==(const Caret&) const = default;
};

struct FdcInfo {
  std::string track, sector, data;
  std::string direction, address, enabled, blockSize;
};

struct Panes {
  std::vector<RegisterRow> registers;
  std::vector<FlagLetter> flags;
  std::array<CodeLine, kCodeLines> code;
  std::array<std::string, kMemoryRows> memoryAddresses;
  // The extra row is blank, but for bytes typed past the end of the view.
  std::array<MemoryCell, kMemoryViewSize + kMemoryColumns> memory;
  Caret caret;
  FdcInfo fdc;
  std::vector<std::string> breakpointList;  // a line for each of g_breakpoints
};

extern Panes g_panes;

// Draws every pane.
void Debugger_Paint();

void Debugger_DrawDisassembly();
void Debugger_DrawMemory();

// Reads back the one byte that was typed over, at this offset from the start of the view.
void Debugger_DrawEditedCell(uint32_t offset);

// Puts the caret on the digit that will be typed next.
void Debugger_PlaceCaret();
