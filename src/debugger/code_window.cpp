#include "debugger/code_window.h"

#include "cpu/cpu_core.h"
#include "debugger/disassembler.h"

uint32_t g_disasmWindowStart = 0;

namespace {

constexpr uint32_t kShortestInstruction = 2;
constexpr uint32_t kLongestBackStep = 40;

uint32_t g_disasmWindowEnd = 0;  // the address after the last line's instruction

// 68000 code cannot be read backwards. So read forwards from further and further back, until a walk
// lands on `address`, and take its last instruction.
uint32_t PreviousInstruction(uint32_t address) {
  for (uint32_t back = kShortestInstruction; back <= kLongestBackStep; back += 2) {
    const uint32_t from = address - back;
    for (uint32_t at = from; at - from < back;) {
      const uint32_t next = Disasm_Next(at);
      if (next == address) return at;
      at = next;
    }
  }
  return address - kShortestInstruction;
}

}  // namespace

void Debugger_ShowCodeAt(uint32_t address) {
  g_disasmWindowStart = address;
  g_disasmWindowEnd = Disasm_Next(address, kCodeLines);
}

void Debugger_FollowPc() {
  const uint32_t length = g_disasmWindowEnd - g_disasmWindowStart;
  if (g_cpu.pc - g_disasmWindowStart >= length) Debugger_ShowCodeAt(g_cpu.pc);
}

void Debugger_ScrollCode(int lines) {
  uint32_t start = g_disasmWindowStart;
  for (; lines > 0; --lines) start = Disasm_Next(start);
  for (; lines < 0; ++lines) start = PreviousInstruction(start);
  Debugger_ShowCodeAt(start);
}
