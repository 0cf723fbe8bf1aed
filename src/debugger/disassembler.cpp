/*
 * Builds a line of assembler text: it fetches the opcode, looks up its form, fills in the mnemonic
 * and appends up to two operands. The address is shared with the operand code and moves with every
 * word read, so after a line it stands at the next instruction.
 */
#include "debugger/disassembler.h"

#include <array>
#include <string_view>

#include "debugger/disasm_operands.h"
#include "debugger/disasm_table.h"

namespace {

// Indexed by the condition field in opcode bits 11-8.
constexpr std::array kConditionNames = {"t",  "f",  "hi", "ls", "cc", "cs", "ne", "eq",
                                        "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"};

// Fills in the capital letters of a form's mnemonic from the opcode.
std::string Mnemonic(std::string_view pattern, uint16_t opcode) {
  std::string text;
  for (const char letter : pattern) {
    switch (letter) {
      // The forms with an S have ss in their pattern, so the field is 0, 1 or 2 here. 0xD041 has
      // 1, a word.
      case 'S': text += "bwl"[opcode >> 6 & 3]; break;
      case 'C': text += kConditionNames[opcode >> 8 & 15]; break;
      case 'D': text += "rl"[opcode >> 8 & 1]; break;
      default: text += letter;
    }
  }
  return text;
}

}  // namespace

void Disasm_SetAddress(uint32_t address) { g_disasmAddress = address; }

uint32_t Disasm_GetAddress() { return g_disasmAddress; }

std::string Disasm_Instruction() {
  const uint16_t opcode = Disasm_FetchWord();
  const InstructionForm& form = Disasm_FindForm(opcode);

  std::string line = Mnemonic(form.mnemonic, opcode);
  if (form.first == Operand::None) return line;
  // Pads the mnemonic with spaces. It would also cut a longer one, so a form's column must lie
  // beyond its filled-in mnemonic.
  line.resize(form.operandColumn, ' ');
  line += Disasm_Operand(form.first, opcode);
  // Blank passes this test and has an empty text, which leaves the comma at the end of the line.
  // The first operand must be finished by now, as its extension words come first.
  if (form.second != Operand::None) line += ',' + Disasm_Operand(form.second, opcode);
  return line;
}

uint32_t Disasm_Next(uint32_t address, int count) {
  Disasm_SetAddress(address);
  // Instructions differ in length, so each has to be decoded to find the next; the text is
  // dropped. A count of 0 gives the address back unchanged.
  for (int i = 0; i < count; ++i) Disasm_Instruction();
  return Disasm_GetAddress();
}
