/*
 * Carries out the debugger's commands by changing shared state (focus, breakpoints, stop
 * conditions, code window, memory cursor) and then redrawing from it. Prompt text goes through the
 * Parse functions first, and a refusal leaves that state untouched. The Prepare functions only
 * fill in stop conditions; here the PC moves only in Debugger_Step and Debugger_Skip.
 * g_breakpoints and the pane's breakpointList run in parallel, so both must change together.
 */
#include "debugger/commands.h"

#include <algorithm>
#include <charconv>

#include "common/text.h"
#include "cpu/cpu_core.h"
#include "debugger/debug_run.h"
#include "debugger/disassembler.h"
#include "debugger/panes.h"
#include "debugger/stop_conditions.h"

DebugFocus g_debugFocus = DebugFocus::Disassembly;

namespace {

// The 68000 drives 24 address lines.
constexpr size_t kMaxAddressDigits = 6;

// Blank text gives an empty view: the first search finds npos, which min cuts to the size, and the
// second finds npos, whose + 1 wraps to 0.
std::string_view WithoutSpaces(std::string_view text) {
  constexpr std::string_view kSpaces = " \t";
  text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
  return text.substr(0, text.find_last_not_of(kSpaces) + 1);
}

// Gives the value of text that is only digits in the base, and fits.
template <typename Number>
std::optional<Number> ParseDigits(std::string_view text, int base) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops without an error at the first character that is no digit, so "12G4" in base
  // 16 yields 0x12; only the test of end refuses it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void ShowPc() {
  Debugger_FollowPc();
  Debugger_Paint();
}

void Focus(DebugFocus pane) {
  if (g_debugFocus == pane) return;
  g_debugFocus = pane;
  Debugger_Paint();
}

void ListBreakpoint(uint32_t address) {
  g_panes.breakpointList.push_back(Text_Format("%06X", address));
}

// The index found in g_breakpoints also serves for the listed text, as both lists grow at the back
// and shrink at the same place. Once kMaxBreakpoints are set, a new one is silently dropped.
void ToggleBreakpoint(uint32_t address) {
  if (const auto index = Debugger_FindBreakpoint(address)) {
    g_breakpoints.erase(g_breakpoints.begin() + *index);
    g_panes.breakpointList.erase(g_panes.breakpointList.begin() + *index);
  } else if (g_breakpoints.size() < kMaxBreakpoints) {
    g_breakpoints.push_back(address);
    ListBreakpoint(address & kAddressMask);
  }
}

void PressDisassemblyKey(PaneKey key) {
  switch (key) {
    case PaneKey::Up: Debugger_ScrollCode(-1); break;
    case PaneKey::Down: Debugger_ScrollCode(1); break;
    case PaneKey::PageUp: Debugger_ScrollCode(-kCodeLines); break;
    case PaneKey::PageDown: Debugger_ScrollCode(kCodeLines); break;
    case PaneKey::Home:
      Debugger_FollowPc();
      Debugger_ShowCodeAt(g_disasmWindowStart);  // an edit may have moved the window's end
      break;
    default: return;
  }
  Debugger_DrawDisassembly();
}

void PressMemoryKey(PaneKey key) {
  const uint32_t viewBefore = g_memoryViewStart;
  switch (key) {
    // On the low nibble, Left asks for a move of 0 bytes, to stay on the same byte; only the high
    // nibble leads to the byte before.
    case PaneKey::Left: Debugger_MoveCursor(g_hexNibble == Nibble::High ? -1 : 0); break;
    case PaneKey::Right: Debugger_MoveCursor(1); break;
    case PaneKey::Up: Debugger_MoveCursor(-kMemoryColumns); break;
    case PaneKey::Down: Debugger_MoveCursor(kMemoryColumns); break;
    case PaneKey::PageUp: Debugger_ScrollMemory(-kMemoryViewSize); break;
    case PaneKey::PageDown: Debugger_ScrollMemory(kMemoryViewSize); break;
    case PaneKey::Erase: Debugger_MoveCursor(0); break;
    case PaneKey::Home: return;
  }
  if (g_memoryViewStart != viewBefore) Debugger_DrawMemory();
  Debugger_PlaceCaret();
}

}  // namespace

void Debugger_Enter() {
  g_panes.breakpointList.clear();
  for (const uint32_t address : g_breakpoints) ListBreakpoint(address);
  ShowPc();
}

void Debugger_PrepareRun() {
  g_runToAddress = kNoRunToAddress;
  g_runToStopEnd = false;
}

// For a subroutine call, the next address is where the call returns, so the run passes over the
// whole subroutine.
void Debugger_PrepareStepOver() {
  g_runToAddress = Disasm_Next(g_cpu.pc);
  g_runToStopEnd = false;
}

bool Debugger_PrepareRunToNop(std::string_view decimalCount) {
  const std::optional<int32_t> count = Debugger_ParseNopCount(decimalCount);
  if (!count) return false;
  // Debugger_PrepareRun leaves g_runToCycle alone, so the target survives the call below. A count
  // of 100 gives cycle 400.
  g_runToCycle = *count * kCyclesPerNop;
  Debugger_PrepareRun();
  return true;
}

bool Debugger_Step() {
  if (Cpu_IsStopped()) {
    g_runToStopEnd = true;
    return true;
  }
  Debugger_StepInstruction();
  ShowPc();
  return false;
}

void Debugger_Skip() {
  Debugger_SkipInstruction();
  ShowPc();
}

std::optional<uint32_t> Debugger_ParseAddress(std::string_view text) {
  text = WithoutSpaces(text);
  if (text.starts_with('$')) {
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
  }
  // Tested once the prefix is gone: "$FF8240" passes, but "0FF8240" has seven digits and fails
  // although its value fits. Only one prefix is taken, so "$0x10" fails in ParseDigits, at the x.
  if (text.size() > kMaxAddressDigits) return std::nullopt;
  return ParseDigits<uint32_t>(text, 16);
}

std::optional<int32_t> Debugger_ParseNopCount(std::string_view text) {
  const std::optional<int32_t> count = ParseDigits<int32_t>(WithoutSpaces(text), 10);
  // from_chars accepts a minus sign for a signed type, so "-5" parses and it is the lower bound
  // that refuses it.
  if (!count || *count < 1 || *count > kMaxNopCount) return std::nullopt;
  return count;
}

bool Debugger_GoToCode(std::string_view hexAddress) {
  const std::optional<uint32_t> address = Debugger_ParseAddress(hexAddress);
  if (!address) return false;
  Debugger_ShowCodeAt(*address);
  Debugger_Paint();
  return true;
}

bool Debugger_GoToMemory(std::string_view hexAddress) {
  const std::optional<uint32_t> address = Debugger_ParseAddress(hexAddress);
  if (!address) return false;
  g_memoryCursor = g_memoryViewStart = *address;
  Debugger_Paint();
  return true;
}

void Debugger_SwitchFocus() {
  Focus(g_debugFocus == DebugFocus::Memory ? DebugFocus::Disassembly : DebugFocus::Memory);
}

void Debugger_PressPaneKey(PaneKey key) {
  if (g_debugFocus == DebugFocus::Memory) {
    PressMemoryKey(key);
  } else {
    PressDisassemblyKey(key);
  }
}

void Debugger_TypeDigit(int digit) {
  if (g_debugFocus != DebugFocus::Memory) return;
  // Taken before the store, so that the edited cell is the one redrawn even if storing the digit
  // moves the cursor.
  const uint32_t offset = Debugger_CursorOffset();
  Debugger_StoreDigit(digit);
  Debugger_DrawDisassembly();  // the byte may be code
  Debugger_DrawEditedCell(offset);
  Debugger_PlaceCaret();
}

void Debugger_ClickDisassembly(int column, int row) {
  if (column < kAddressWidth && row < kCodeLines) {
    ToggleBreakpoint(Disasm_Next(g_disasmWindowStart, row));
    Debugger_DrawDisassembly();
  }
  Focus(DebugFocus::Disassembly);
}

void Debugger_ClickMemory(int column, int row) {
  const int byteColumn = (column - kAddressWidth) / kByteWidth;
  // Division rounds towards zero, so columns 6 and 7 would also give byte column 0; testing the
  // column itself keeps the address out. Column 14 gives (14 - 8) / 3 = 2, the third byte.
  if (column >= kAddressWidth && byteColumn < kMemoryColumns && row < kMemoryRows) {
    g_memoryCursor = g_memoryViewStart + row * kMemoryColumns + byteColumn;
    Debugger_DrawMemory();
  }
  Focus(DebugFocus::Memory);
}
