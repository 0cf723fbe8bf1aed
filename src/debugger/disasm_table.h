// The disassembler's map of the opcodes: which mnemonic and which operands each of them has.
#pragma once

#include <cstdint>
#include <string_view>

#include "debugger/disasm_operands.h"

// A set of opcodes, written from bit 15 down. 0 and 1 must match; "ss" is a size in bits 7-6, which
// is never 11; any other letter matches both values.
class OpcodePattern {
 public:
  constexpr OpcodePattern(const char* text) {
    for (const char bit : std::string_view(text)) {
      if (bit == ' ') continue;
      mask_ = mask_ << 1 | (bit == '0' || bit == '1');
      bits_ = bits_ << 1 | (bit == '1');
      sized_ |= bit == 's';
    }
  }

  bool Matches(uint16_t opcode) const {
    return (opcode & mask_) == bits_ && !(sized_ && (opcode >> 6 & 3) == 3);
  }

 private:
  uint16_t mask_ = 0;
  uint16_t bits_ = 0;
  bool sized_ = false;
};

struct InstructionForm {
  OpcodePattern opcodes;
  const char* mnemonic;  // S stands for the size, C for the condition, D for a shift's direction
  Operand first = Operand::None;
  Operand second = Operand::None;
  int operandColumn = 8;
};

const InstructionForm& Disasm_FindForm(uint16_t opcode);
