// ADD, ADDA, ADDX and ABCD; SUB, SUBA, SUBX and SBCD.

#include "cpu/ops/register_forms.h"

namespace cpu {
namespace {

// `line` holds the top four opcode bits, already in place. The extended forms work between two
// registers, in 4 cycles or 8 for a long, or between two -(An) operands, in 18 or 30.
template <Alu op, Alu extendedOp>
void InstallBinary(unsigned line) {
  InstallToRegister<op, AllModes>(line);
  InstallToOperand<op>(line);
  InstallToAddressRegister<op>(line);
  ForEach<Sizes>([line](auto size) {
    InstallPair<extendedOp, size, Mode::DataRegister, OperationCycles(size)>(line);
    InstallPair<extendedOp, size, Mode::PreDecrement, BySize(size, 18, 30)>(line);
  });
}

// Decimal arithmetic exists for bytes alone, hence no loop over sizes.
template <Alu op>
void InstallDecimal(unsigned line) {
  InstallPair<op, Size::Byte, Mode::DataRegister, 6>(line);
  InstallPair<op, Size::Byte, Mode::PreDecrement, 18>(line);
}

}  // namespace

void InstallAddSubtract() {
  InstallBinary<Alu::Add, Alu::AddX>(0xD000);
  InstallBinary<Alu::Sub, Alu::SubX>(0x9000);
  InstallDecimal<Alu::Abcd>(0xC000);
  InstallDecimal<Alu::Sbcd>(0x8000);
}

}  // namespace cpu
