// ADDQ, SUBQ and MOVEQ, whose constant is part of the opcode.

#include "cpu/ops/alu.h"
#include "cpu/ops/families.h"

namespace cpu {
namespace {

// The constants come from the opcode, so no handler here fetches an extension word for one. ADDQ
// and SUBQ get a separate handler for each value of the field in bits 11-9, with the constant as a
// template argument, while MOVEQ reads its constant from the opcode's low byte at run time.
constexpr int kAddressRegisterCycles = 8;  // ADDQ and SUBQ on An, whatever the size
constexpr int kMoveqCycles = 4;

template <Alu op, Size size, Mode mode, unsigned data>
Next Op_Quick(Core core, Opcode opcode) {
  if constexpr (mode == Mode::AddressRegister) {
    // The negated unsigned constant wraps, so adding it subtracts: for 8 it is 0xFFFFFFF8. The
    // flags stay as they were.
    g_cpu.a(RegisterField(opcode)) += op == Alu::Add ? data : -data;
    return core.Finish(kAddressRegisterCycles);
  } else {
    Combine<op, size, mode>(core, RegisterField(opcode), data);
    return core.Finish(IsMemory(mode) ? ModifyTime(size, mode) : OperationCycles(size));
  }
}

template <unsigned x>
Next Op_Moveq(Core core, Opcode opcode) {
  // Sign extension fills the whole register: 0x70FF puts 0xFFFFFFFF in D0.
  g_cpu.d(x) = SetLogicFlags(SignExtend<uint8_t>(opcode));
  return core.Finish(kMoveqCycles);
}

template <Alu op>
void InstallAddqOrSubq(unsigned block) {
  using Modes = AlterableDataModes::And<Mode::AddressRegister>;
  ForEach<Sizes, Modes, Registers>([block](auto size, auto mode, auto field) {
    if constexpr (Allows(size, mode)) {
      Install(block | RegisterBits(field) | SizeBits(size), mode,
              Op_Quick<op, size, mode, QuickValue(field)>);
    }
  });
}

}  // namespace

void InstallQuick() {
  InstallAddqOrSubq<Alu::Add>(0x5000);
  InstallAddqOrSubq<Alu::Sub>(0x5100);
  ForEach<Registers>([](auto x) { InstallRange(0x7000 | RegisterBits(x), 0x100, Op_Moveq<x>); });
}

}  // namespace cpu
