// Turns the 68000 code in emulated memory into assembler text, a line for each instruction. It also
// knows the 68010's RTD, MOVEC and MOVE from CCR. It cannot fail: what it does not know is a dc.w.
#pragma once

#include <cstdint>
#include <string>

// The address of the next word to read. It is neither masked to 24 bits nor aligned.
void Disasm_SetAddress(uint32_t address);
uint32_t Disasm_GetAddress();

// The text of the instruction at the address, which moves on to the following one.
std::string Disasm_Instruction();

// The address of the instruction that lies `count` instructions after the one at `address`.
uint32_t Disasm_Next(uint32_t address, int count = 1);
