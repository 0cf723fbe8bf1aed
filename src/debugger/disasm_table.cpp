/*
 * Finds the mnemonic and operands of an opcode by searching one ordered list of bit patterns. The
 * order of the rows matters: a special case stands ahead of the wider pattern that would also take
 * it, as swap does before pea and dbra before dbC. Patterns with ss turn down size 11, which
 * leaves those opcodes to rows such as adda.w. A mnemonic with an S needs an ss pattern, while C
 * is filled in from bits 11-8 and D from bit 8. A number at the end of a row is the column at
 * which its operands start.
 */
#include "debugger/disasm_table.h"

#include <algorithm>

namespace {

using enum Operand;

// The first match counts. Addressing modes are not checked, so an undefined opcode that lies within
// an instruction's pattern is shown as that instruction.
// clang-format off
constexpr InstructionForm kDisasmOpcodeTable[] = {
    // Immediate and bit operations
    {"0000 000 0ss 111100", "ori.S",   Immediate, CcrOrSr, 9},
    {"0000 001 0ss 111100", "andi.S",  Immediate, CcrOrSr, 9},
    {"0000 010 0ss 111100", "subi.S",  Immediate, Blank, 9},
    {"0000 011 0ss 111100", "addi.S",  Immediate, Blank, 9},
    {"0000 101 0ss 111100", "eori.S",  Immediate, CcrOrSr, 9},
    {"0000 110 0ss 111100", "cmpi.S",  Immediate, Blank, 9},
    {"0000 000 0ss eeeeee", "ori.S",   Immediate, Ea},
    {"0000 001 0ss eeeeee", "andi.S",  Immediate, Ea},
    {"0000 010 0ss eeeeee", "subi.S",  Immediate, Ea},
    {"0000 011 0ss eeeeee", "addi.S",  Immediate, Ea},
    {"0000 101 0ss eeeeee", "eori.S",  Immediate, Ea},
    {"0000 110 0ss eeeeee", "cmpi.S",  Immediate, Ea},
    {"0000 100 000 eeeeee", "btst",    BitNumber, EaLong},
    {"0000 100 001 eeeeee", "bchg",    BitNumber, EaLong},
    {"0000 100 010 eeeeee", "bclr",    BitNumber, EaLong},
    {"0000 100 011 eeeeee", "bset",    BitNumber, EaLong},
    {"0000 xxx 100 001yyy", "movep",   Peripheral, Dx},
    {"0000 xxx 101 001yyy", "movep.l", Peripheral, Dx},
    {"0000 xxx 110 001yyy", "movep",   Dx, Peripheral},
    {"0000 xxx 111 001yyy", "movep.l", Dx, Peripheral},
    {"0000 xxx 100 eeeeee", "btst",    Dx, EaByte},
    {"0000 xxx 101 eeeeee", "bchg",    Dx, EaByte},
    {"0000 xxx 110 eeeeee", "bclr",    Dx, EaByte},
    {"0000 xxx 111 eeeeee", "bset",    Dx, EaByte},

    // Moves
    {"0001 ttt ttt eeeeee", "move.b",  EaByte, ToByte},
    {"0010 ttt ttt eeeeee", "move.l",  EaLong, ToLong},
    {"0011 ttt ttt eeeeee", "move.w",  EaWord, ToWord},
    {"0111 xxx 0nn nnnnnn", "moveq",   OpcodeByte, Dx},

    // Miscellaneous
    {"0100 000 0ss eeeeee", "negx.S",  Ea},
    {"0100 001 0ss eeeeee", "clr.S",   Ea},
    {"0100 010 0ss eeeeee", "neg.S",   Ea},
    {"0100 011 0ss eeeeee", "not.S",   Ea},
    {"0100 101 0ss eeeeee", "tst.S",   Ea},
    {"0100 000 011 eeeeee", "move.w",  Sr, EaWord},
    {"0100 001 011 eeeeee", "move.b",  Ccr, EaByte},
    {"0100 010 011 eeeeee", "move.b",  EaByte, Ccr},
    {"0100 011 011 eeeeee", "move.w",  EaWord, Sr},
    {"0100 xxx 110 eeeeee", "chk",     EaWord, Dx},
    {"0100 xxx 111 eeeeee", "lea",     EaLong, Ax},
    {"0100 100 000 eeeeee", "nbcd.b",  EaByte},
    {"0100 100 001 00-yyy", "swap",    Dy},
    {"0100 100 001 eeeeee", "pea",     EaLong},
    {"0100 100 010 000yyy", "ext.w",   Dy},
    {"0100 100 011 000yyy", "ext.l",   Dy},
    {"0100 100 010 100yyy", "movem.w", ReversedList, AyPredecrement},
    {"0100 100 011 100yyy", "movem.l", ReversedList, AyPredecrement},
    {"0100 100 010 eeeeee", "movem.w", List, EaWord},
    {"0100 100 011 eeeeee", "movem.l", List, EaLong},
    {"0100 110 010 eeeeee", "movem.w", EaWordAndList},
    {"0100 110 011 eeeeee", "movem.l", EaLongAndList},
    {"0100 101 011 111100", "illegal"},
    {"0100 101 011 eeeeee", "tas",     EaByte},

    // Program and system control
    {"0100 111 001 00nnnn", "trap",    TrapNumber},
    {"0100 111 001 010yyy", "link",    Ay, SignedWord},
    {"0100 111 001 011yyy", "unlk",    Ay},
    {"0100 111 001 100yyy", "move.l",  Ay, Usp},
    {"0100 111 001 101yyy", "move.l",  Usp, Ay},
    {"0100 111 001 110000", "reset"},
    {"0100 111 001 110001", "nop"},
    {"0100 111 001 110010", "stop",    StatusWord},
    {"0100 111 001 110011", "rte"},
    {"0100 111 001 110100", "rtd",     SignedWord},
    {"0100 111 001 110101", "rts"},
    {"0100 111 001 110110", "trapv"},
    {"0100 111 001 110111", "rtr"},
    {"0100 111 001 111010", "movec",   ControlAndGeneral},
    {"0100 111 001 111011", "movec",   GeneralAndControl},
    {"0100 111 010 eeeeee", "jsr",     EaLong},
    {"0100 111 011 eeeeee", "jmp",     EaLong},

    // Quick arithmetic and conditions
    {"0101 nnn 0ss eeeeee", "addq.S",  QuickData, Ea},
    {"0101 nnn 1ss eeeeee", "subq.S",  QuickData, Ea},
    {"0101 0001 11 001yyy", "dbra",    Dy, LoopTarget},
    {"0101 cccc 11 001yyy", "dbC",     Dy, LoopTarget},
    {"0101 cccc 11 eeeeee", "sC",      EaLong},
    {"0110 0000 00000000",  "bra",     BranchTarget},
    {"0110 0000 nnnnnnnn",  "bra.s",   BranchTarget},
    {"0110 0001 nnnnnnnn",  "bsr",     BranchTarget},
    {"0110 cccc 00000000",  "bC",      BranchTarget},
    {"0110 cccc nnnnnnnn",  "bC.s",    BranchTarget},

    // OR and divide
    {"1000 xxx 0ss eeeeee", "or.S",    Ea, Dx},
    {"1000 xxx 011 eeeeee", "divu",    EaWord, Dx},
    {"1000 xxx 111 eeeeee", "divs",    EaWord, Dx},
    {"1000 xxx 100 000yyy", "sbcd",    Dy, Dx, 6},
    {"1000 xxx 100 001yyy", "sbcd",    AyPredecrement, AxPredecrement},
    {"1000 xxx 1ss 00-yyy", "????"},
    {"1000 xxx 1ss eeeeee", "or.S",    Dx, Ea},

    // Subtract
    {"1001 xxx 0ss eeeeee", "sub.S",   Ea, Dx},
    {"1001 xxx 011 eeeeee", "suba.w",  EaWord, Ax},
    {"1001 xxx 111 eeeeee", "suba.l",  EaLong, Ax},
    {"1001 xxx 1ss 000yyy", "subx.S",  Dy, Dx},
    {"1001 xxx 1ss 001yyy", "subx.S",  AyPredecrement, AxPredecrement},
    {"1001 xxx 1ss eeeeee", "sub.S",   Dx, Ea},

    // Compare and EOR
    {"1011 xxx 0ss eeeeee", "cmp.S",   Ea, Dx},
    {"1011 xxx 011 eeeeee", "cmpa.w",  EaWord, Ax},
    {"1011 xxx 111 eeeeee", "cmpa.l",  EaLong, Ax},
    {"1011 xxx 1ss 001yyy", "cmpm.S",  AyPostincrement, AxPostincrement},
    {"1011 xxx 1ss eeeeee", "eor.S",   Dx, Ea},

    // AND, multiply and exchange
    {"1100 xxx 0ss eeeeee", "and.S",   Ea, Dx},
    {"1100 xxx 011 eeeeee", "mulu",    EaWord, Dx},
    {"1100 xxx 111 eeeeee", "muls",    EaWord, Dx},
    {"1100 xxx 100 000yyy", "abcd",    Dy, Dx, 6},
    {"1100 xxx 100 001yyy", "abcd",    AyPredecrement, AxPredecrement},
    {"1100 xxx 101 000yyy", "exg",     Dx, Dy},
    {"1100 xxx 101 001yyy", "exg",     Ax, Ay},
    {"1100 xxx 110 001yyy", "exg",     Dx, Ay},
    {"1100 xxx 1ss eeeeee", "and.S",   Dx, Ea},

    // Add
    {"1101 xxx 0ss eeeeee", "add.S",   Ea, Dx},
    {"1101 xxx 011 eeeeee", "adda.w",  EaWord, Ax},
    {"1101 xxx 111 eeeeee", "adda.l",  EaLong, Ax},
    {"1101 xxx 1ss 000yyy", "addx.S",  Dy, Dx},
    {"1101 xxx 1ss 001yyy", "addx.S",  AyPredecrement, AxPredecrement},
    {"1101 xxx 1ss eeeeee", "add.S",   Dx, Ea},

    // Shifts and rotates
    {"1110 nnn dss r00yyy", "asD.S",   ShiftCount, Dy},
    {"1110 nnn dss r01yyy", "lsD.S",   ShiftCount, Dy},
    {"1110 nnn dss r10yyy", "roxD.S",  ShiftCount, Dy},
    {"1110 nnn dss r11yyy", "roD.S",   ShiftCount, Dy},
    {"1110 000 d11 eeeeee", "asD",     EaWord},
    {"1110 001 d11 eeeeee", "lsD",     EaWord},
    {"1110 010 d11 eeeeee", "roxD",    EaWord},
    {"1110 011 d11 eeeeee", "roD",     EaWord},

    // Everything else
    {"---- --- --- ------", "dc.w",    OpcodeWord},
};
// clang-format on

}  // namespace

// Tries the rows from the top. 0xD0C1 is 1101 000 011 000001: it has the fixed bits of add.S, but
// its size field is 11, so that row refuses it and the next one, adda.w, takes it, with d1 as
// source and a0 as destination. The last row has no 0, 1 or s, so its mask is 0 and it matches
// every opcode. That is why the result is dereferenced without a test for the end, and why a new
// row must go above it. The reference stays valid, since the table is constant and static.
const InstructionForm& Disasm_FindForm(uint16_t opcode) {
  return *std::ranges::find_if(kDisasmOpcodeTable, [opcode](const InstructionForm& form) {
    return form.opcodes.Matches(opcode);
  });
}
