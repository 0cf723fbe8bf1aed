// Which opcode words the 68000 knows.
#pragma once

#include <cstdint>

// False for the words that trap as illegal, line A or line F. Needs Cpu_BuildOpcodeTable.
bool Cpu_IsInstruction(uint16_t opcode);
