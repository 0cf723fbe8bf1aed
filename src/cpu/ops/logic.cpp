// OR, AND and EOR.

#include "cpu/ops/register_forms.h"

namespace cpu {

// EOR has no form with Dx as destination, so its to-operand form covers data registers besides
// memory.
void InstallLogic() {
  InstallToRegister<Alu::Or, DataModes>(0x8000);
  InstallToOperand<Alu::Or>(0x8000);
  InstallToRegister<Alu::And, DataModes>(0xC000);
  InstallToOperand<Alu::And>(0xC000);
  InstallToOperand<Alu::Eor, AlterableDataModes>(0xB000);
}

}  // namespace cpu
