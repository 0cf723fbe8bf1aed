// CMP, CMPA and CMPM.

#include "cpu/ops/register_forms.h"

namespace cpu {

// There is no InstallToOperand here: on the 68000 those words of the line belong to EOR and CMPM.
void InstallCompare() {
  constexpr unsigned kLine = 0xB000;
  InstallToRegister<Alu::Cmp, AllModes>(kLine);
  InstallToAddressRegister<Alu::Cmp>(kLine);
  ForEach<Sizes>([](auto size) {
    InstallPair<Alu::Cmp, size, Mode::PostIncrement, BySize(size, 12, 20)>(kLine);
  });
}

}  // namespace cpu
