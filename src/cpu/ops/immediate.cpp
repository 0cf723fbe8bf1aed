// ORI, ANDI, SUBI, ADDI, EORI and CMPI, and the logical ones' forms on CCR and SR.

#include "cpu/exceptions.h"
#include "cpu/ops/alu.h"
#include "cpu/ops/families.h"

namespace cpu {
namespace {

// Each handler fetches its constant from the instruction stream, applies it through the shared ALU
// code and finishes with a cycle count. The logical operations also install forms for CCR and SR,
// in the places that an immediate destination would occupy at byte and word size. The SR form
// works only in supervisor mode.
constexpr int kStatusCycles = 20;

constexpr int Cycles(Alu op, Size size, Mode mode) {
  if (mode == Mode::DataRegister) {
    // A long ANDI or CMPI on Dn takes 14 cycles, the other long forms 16.
    return BySize(size, 8, op == Alu::And || op == Alu::Cmp ? 14 : 16);
  }
  return (op == Alu::Cmp ? BySize(size, 8, 12) : BySize(size, 12, 20)) + OperandTime(size, mode);
}

template <Alu op, Size size, Mode mode>
Next Op_Immediate(Core core, Opcode opcode) {
  // The constant precedes the operand's own extension words, so it must be fetched before Combine
  // reaches the operand.
  const auto immediate = core.Fetch<Unsigned<size>>();
  Combine<op, size, mode>(core, RegisterField(opcode), immediate);
  return core.Finish(Cycles(op, size, mode));
}

template <Alu op>
Next Op_ImmediateToCcr(Core core, Opcode /*opcode*/) {
  LoadCcr(Logic<op>(Ccr(), core.Fetch<uint8_t>()));
  return core.Finish(kStatusCycles);
}

template <Alu op>
Next Op_ImmediateToSr(Core core, Opcode /*opcode*/) {
  // Tested before the fetch, so a refused instruction leaves SR unmodified by its constant.
  if (!IsSupervisor()) return Cpu_RaisePrivilegeViolation(core);
  LoadSr(Logic<op>(Sr(), core.Fetch<uint16_t>()));
  return core.FinishSrWrite(kStatusCycles);
}

template <Alu op>
void InstallArithmetic(unsigned block) {
  ForEach<Sizes, AlterableDataModes>([block](auto size, auto mode) {
    Install(block | SizeBits(size), mode, Op_Immediate<op, size, mode>);
  });
}

template <Alu op>
void InstallLogical(unsigned block) {
  InstallArithmetic<op>(block);
  Install(block | SizeBits(Size::Byte), Mode::Immediate, Op_ImmediateToCcr<op>);
  Install(block | SizeBits(Size::Word), Mode::Immediate, Op_ImmediateToSr<op>);
}

}  // namespace

void InstallImmediate() {
  InstallLogical<Alu::Or>(0x0000);
  InstallLogical<Alu::And>(0x0200);
  InstallArithmetic<Alu::Sub>(0x0400);
  InstallArithmetic<Alu::Add>(0x0600);
  InstallLogical<Alu::Eor>(0x0A00);
  InstallArithmetic<Alu::Cmp>(0x0C00);
}

}  // namespace cpu
