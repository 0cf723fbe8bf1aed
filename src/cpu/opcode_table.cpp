/*
 * Gives each of the 65536 opcode words its handler. The words first get handlers that trap, and
 * the instruction families then overwrite the ones they implement, so the trapping defaults must
 * go in before any family. Cpu_IsInstruction tells the two kinds apart by comparing handlers.
 */
#include "cpu/opcode_table.h"

#include <algorithm>
#include <span>

#include "cpu/exceptions.h"
#include "cpu/ops/families.h"

namespace cpu {
namespace {

// The words of lines A and F trap, so that software can stand in for instructions to come.
constexpr unsigned kLineA = 0xA000;
constexpr unsigned kLineF = 0xF000;
constexpr unsigned kLineSize = 0x1000;

Next Op_Illegal(Core core, Opcode /*opcode*/) { return Cpu_RefuseOpcode(core, kIllegalVector); }
Next Op_LineA(Core core, Opcode /*opcode*/) { return Cpu_RefuseOpcode(core, kLineAVector); }
Next Op_LineF(Core core, Opcode /*opcode*/) { return Cpu_RefuseOpcode(core, kLineFVector); }

}  // namespace

std::array<OpcodeHandler, 0x10000> g_opcodeHandlers;

void InstallRange(unsigned opcode, unsigned count, OpcodeHandler handler) {
  std::ranges::fill(std::span(g_opcodeHandlers).subspan(opcode, count), handler);
}

// A mode with a register fills 8 entries in a row, one for each value of bits 2-0, so `opcode`
// must come with bits 5-0 clear. Other modes use those bits for their own number and fill one
// entry: abs.W gives 7 << 3 | 0, or 0x38.
void Install(unsigned opcode, Mode mode, OpcodeHandler handler) {
  InstallRange(opcode | ModeBits(mode), HasRegister(mode) ? 8 : 1, handler);
}

}  // namespace cpu

using namespace cpu;

void Cpu_BuildOpcodeTable() {
  g_opcodeHandlers.fill(Op_Illegal);
  InstallRange(kLineA, kLineSize, Op_LineA);
  InstallRange(kLineF, kLineSize, Op_LineF);

  for (const auto installFamily :
       {InstallAddSubtract, InstallBits, InstallBranches, InstallCompare, InstallControl,
        InstallImmediate, InstallLogic, InstallMove, InstallMovem, InstallMultiplyDivide,
        InstallQuick, InstallShifts, InstallSystem, InstallTransfers, InstallUnary}) {
    installFamily();
  }
}

bool Cpu_IsInstruction(uint16_t opcode) {
  const OpcodeHandler handler = g_opcodeHandlers[opcode];
  return handler != Op_Illegal && handler != Op_LineA && handler != Op_LineF;
}
