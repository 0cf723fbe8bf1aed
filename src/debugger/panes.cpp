/*
 * Turns the state of the CPU, memory and floppy chips into the text in g_panes. Debugger_Paint
 * redraws everything there but breakpointList, while the disassembly and the memory can also be
 * drawn alone. After typing, Debugger_DrawEditedCell and Debugger_PlaceCaret change one cell and
 * the caret without reading the rest of the view again.
 */
#include "debugger/panes.h"

#include <string_view>

#include "common/text.h"
#include "cpu/cpu_core.h"
#include "debugger/disassembler.h"
#include "debugger/stop_conditions.h"
#include "floppy/dma.h"
#include "floppy/fdc.h"

Panes g_panes;

namespace {

// The letter of each SR bit, from bit 0 up.
constexpr std::string_view kDebugFlagLetters = "CVZNX        S T";

constexpr int kValuesAtPointer = 5;

std::string BusAddress(uint32_t address) { return Text_Format("%06X", address & kAddressMask); }

// Words; but an odd pointer's first value is the byte that leads up to the next word.
std::string ValuesAt(uint32_t address) {
  std::string text;
  for (int i = 0; i < kValuesAtPointer; ++i) {
    text += address & 1 ? Text_Format(" %02X", Debugger_ReadByte(address))
                        : Text_Format(" %04X", Cpu_DebugReadWord(address) & 0xFFFF);
    // Takes 1000 and 1001 alike to 1002, so from 1001 the values are the byte there and the words
    // at 1002, 1004, 1006 and 1008.
    address = (address | 1) + 1;
  }
  return text;
}

void DrawFlags() {
  g_panes.flags.clear();
  // From the top bit down, the letters come out as T S X N Z V C. An SR of 2704 lights S and Z;
  // its interrupt mask has no letter.
  for (int bit = 15; bit >= 0; --bit) {
    const char letter = kDebugFlagLetters[bit];
    if (letter != ' ') g_panes.flags.push_back({letter, (g_cpu.sr >> bit & 1) != 0});
  }
}

void Debugger_DrawRegisters() {
  std::vector<RegisterRow>& rows = g_panes.registers;
  rows.clear();
  for (int n = 0; n < 8; ++n) {
    rows.push_back({Text_Format("D%d %08X", n, g_cpu.d(n)), Text_Format("A%d %08X", n, g_cpu.a(n)),
                    ValuesAt(g_cpu.a(n))});
  }
  rows.push_back({Text_Format("SR %04X", g_cpu.sr), Text_Format("A7'%08X", g_cpu.otherStackPointer),
                  ValuesAt(g_cpu.otherStackPointer)});
  rows.push_back({"", Text_Format("PC %08X", g_cpu.pc), ""});
  rows.push_back({"", Text_Format("CS %08X", g_cpu.frameCycle), ""});
  DrawFlags();
}

// The block size shown is the DMA chip's sector count, not a number of bytes.
void Debugger_DrawFdcInfo() {
  g_panes.fdc = {.track = std::to_string(g_fdcTrack),
                 .sector = std::to_string(g_fdcSector),
                 .data = std::to_string(g_fdcData),
                 .direction = g_dmaWrite ? "Write" : "Read",
                 .address = Text_Format("%08X", g_dmaAddress),
                 .enabled = g_dmaDisabled ? "No" : "Yes",
                 .blockSize = std::to_string(g_dmaSectorCount)};
}

// A byte of E9 is a dot when lastCharacter is 7F, as in a full draw, and a character when it is
// FF, as after typing.
MemoryCell ReadCell(uint32_t offset, uint8_t lastCharacter) {
  const uint8_t byte = Debugger_ReadByte(g_memoryViewStart + offset);
  const bool shown = byte >= ' ' && byte <= lastCharacter;
  return {Text_Format("%02X", byte), shown ? static_cast<char>(byte) : '.'};
}

}  // namespace

void Debugger_Paint() {
  Debugger_DrawRegisters();
  Debugger_DrawDisassembly();
  Debugger_DrawMemory();
  Debugger_DrawFdcInfo();
}

void Debugger_DrawDisassembly() {
  Disasm_SetAddress(g_disasmWindowStart);
  for (CodeLine& line : g_panes.code) {
    // Must be read before Disasm_Instruction, as nothing else in the loop moves on to the next
    // line's address.
    const uint32_t address = Disasm_GetAddress();
    line = {.address = BusAddress(address),
            .instruction = Disasm_Instruction().substr(0, kInstructionWidth),
            .atPc = address == g_cpu.pc,
            .hasBreakpoint = Debugger_HasBreakpoint(address)};
  }
}

void Debugger_DrawMemory() {
  for (int row = 0; row < kMemoryRows; ++row) {
    g_panes.memoryAddresses[row] = BusAddress(g_memoryViewStart + row * kMemoryColumns);
  }
  // Blanks the extra row too, which the loop below does not reach, so bytes typed past the view
  // vanish at the next full draw.
  g_panes.memory = {};
  for (int offset = 0; offset < kMemoryViewSize; ++offset) {
    g_panes.memory[offset] = ReadCell(offset, 0x7F);
  }
  g_panes.caret = {Debugger_CursorOffset(), Nibble::High};
}

void Debugger_DrawEditedCell(uint32_t offset) {
  const MemoryCell cell = ReadCell(offset, 0xFF);
  if (offset < g_panes.memory.size()) g_panes.memory[offset] = cell;
}

void Debugger_PlaceCaret() { g_panes.caret = {Debugger_CursorOffset(), g_hexNibble}; }
