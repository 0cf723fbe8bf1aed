// The disassembler's operands: each kind knows which opcode bits and extension words it is made of.
#pragma once

#include <cstdint>
#include <string>

// As in Motorola's manual, x is the register number in opcode bits 11-9 and y the one in bits 2-0.
enum class Operand {
  None,
  Blank,  // an operand without a text, which still gets its comma

  // The effective address in bits 5-0. The size says how long an immediate is; Ea takes it from
  // bits 7-6.
  Ea,
  EaByte,
  EaWord,
  EaLong,

  // MOVE's destination, in bits 11-6.
  ToByte,
  ToWord,
  ToLong,

  Dx,
  Dy,
  Ax,
  Ay,
  AxPostincrement,
  AyPostincrement,
  AxPredecrement,
  AyPredecrement,
  Peripheral,  // MOVEP's d16(Ay)
  Ccr,
  Sr,
  CcrOrSr,  // by the size in bits 7-6
  Usp,

  // Numbers in extension words.
  Immediate,  // of the size in bits 7-6
  BitNumber,
  SignedWord,
  StatusWord,

  // Numbers in the opcode.
  QuickData,
  ShiftCount,  // or Dx
  OpcodeByte,
  OpcodeWord,
  TrapNumber,

  BranchTarget,  // from the opcode's low byte, or from a word when that is 0
  LoopTarget,

  List,
  ReversedList,

  // Both operands at once, since one extension word comes first and names the second of them.
  EaWordAndList,
  EaLongAndList,
  ControlAndGeneral,
  GeneralAndControl,
};

extern uint32_t g_disasmAddress;  // of the next word to read

uint16_t Disasm_FetchWord();

// The operand's text. Reads its extension words.
std::string Disasm_Operand(Operand operand, uint16_t opcode);
