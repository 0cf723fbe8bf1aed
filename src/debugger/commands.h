// What the debugger's keys, clicks and dialogs do. Each command redraws the panes that it changes;
// none of them needs a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "hardware/timing.h"

enum class DebugFocus { Disassembly, Memory };

extern DebugFocus g_debugFocus;  // the pane that has the keyboard

// Brings the panes up to date after the machine has run.
void Debugger_Enter();

// Each of these sets up a run; the caller then enters the DebugRun mode.
void Debugger_PrepareRun();
void Debugger_PrepareStepOver();

// A cycle target counted in NOPs from the frame's start, so one that a frame reaches.
inline constexpr int32_t kCyclesPerNop = 4;
inline constexpr int32_t kMaxNopCount = kCyclesPerFrame / kCyclesPerNop;

// A count as the T prompt takes it: decimal digits for 1 to kMaxNopCount.
std::optional<int32_t> Debugger_ParseNopCount(std::string_view text);

// Text that is not a count sets up nothing, and gives false.
bool Debugger_PrepareRunToNop(std::string_view decimalCount);

// At a STOP, a step waits for the interrupt that ends it, which may be frames away or never come:
// it sets up a run, which F12 ends as any other, and gives true.
bool Debugger_Step();
void Debugger_Skip();

// An address as the prompts take it: one to six hexadecimal digits, after "$" or "0x" if wished.
std::optional<uint32_t> Debugger_ParseAddress(std::string_view text);

// Text that is not an address moves nothing; then they give false.
bool Debugger_GoToCode(std::string_view hexAddress);
bool Debugger_GoToMemory(std::string_view hexAddress);

void Debugger_SwitchFocus();

enum class PaneKey { Left, Right, Up, Down, PageUp, PageDown, Home, Erase };

// For the pane that has the focus.
void Debugger_PressPaneKey(PaneKey key);
void Debugger_TypeDigit(int digit);

// The panes' columns, in characters.
inline constexpr int kAddressWidth = 8;  // an address and the gap after it
inline constexpr int kByteWidth = 3;

// The left button, in a character cell of a pane. A drag in the memory pane is a row of clicks.
void Debugger_ClickDisassembly(int column, int row);
void Debugger_ClickMemory(int column, int row);
