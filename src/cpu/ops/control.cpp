// Jumps, subroutines, stack frames and the instructions that compute an address for them.

#include "cpu/ops/families.h"
#include "cpu/status_register.h"

namespace cpu {
namespace {

// clang-format off
//                                     (An)      d16  d8  abs.W  .L  d16(PC)  d8(PC)
constexpr ModeTable kLeaCycles{{0, 0,   4, 0, 0,   8, 16,     8, 12,       8,     12}};
// Each entry is LEA's plus 8, the two bus cycles that push a long; JSR relates to JMP in the same
// way. The zeros belong to modes outside ControlModes, which get no handler.
constexpr ModeTable kPeaCycles{{0, 0,  12, 0, 0,  16, 20,    16, 20,      16,     20}};
constexpr ModeTable kJmpCycles{{0, 0,   8, 0, 0,  10, 14,    10, 12,      10,     14}};
constexpr ModeTable kJsrCycles{{0, 0,  16, 0, 0,  18, 22,    18, 20,      18,     22}};
// clang-format on

constexpr int kRtsCycles = 16;
constexpr int kRtrCycles = 20;
constexpr int kLinkCycles = 16;
constexpr int kUnlkCycles = 12;
constexpr int kNopCycles = 4;

template <Mode mode, unsigned x>
Next Op_Lea(Core core, Opcode opcode) {
  g_cpu.a(x) = EffectiveAddress<mode>(core, RegisterField(opcode));
  return core.Finish(kLeaCycles[mode]);
}

template <Mode mode>
Next Op_Pea(Core core, Opcode opcode) {
  core.Push(EffectiveAddress<mode>(core, RegisterField(opcode)));
  return core.Finish(kPeaCycles[mode]);
}

template <Mode mode>
Next Op_Jmp(Core core, Opcode opcode) {
  core.Jump(EffectiveAddress<mode>(core, RegisterField(opcode)));
  return core.Finish(kJmpCycles[mode]);
}

template <Mode mode>
Next Op_Jsr(Core core, Opcode opcode) {
  const uint32_t target = EffectiveAddress<mode>(core, RegisterField(opcode));
  // Read after the extension words are taken and before the jump replaces the PC. A JSR abs.L at
  // 0x1000 thus pushes 0x1006.
  const uint32_t returnAddress = core.Pc();
  core.Jump(target);
  core.Push(returnAddress);
  return core.Finish(kJsrCycles[mode]);
}

Next Op_Rts(Core core, Opcode /*opcode*/) {
  core.Jump(core.Pop<uint32_t>());
  return core.Finish(kRtsCycles);
}

Next Op_Rtr(Core core, Opcode /*opcode*/) {
  // The CCR word lies on top of the return address, so it has to come off first.
  LoadCcr(core.Pop<uint16_t>());
  core.Jump(core.Pop<uint32_t>());
  return core.Finish(kRtrCycles);
}

// With A7 at 0x1000, LINK A6,#-8 saves A6 at 0xFFC, points A6 there and leaves A7 at 0xFF4. The
// frame pointer must be taken before the displacement moves A7.
Next Op_Link(Core core, Opcode opcode) {
  uint32_t& framePointer = g_cpu.a(RegisterField(opcode));
  core.Push(framePointer);
  framePointer = g_cpu.a(7);
  g_cpu.a(7) += SignExtend(core.Fetch<uint16_t>());
  return core.Finish(kLinkCycles);
}

// Undoes LINK: A7 returns to the saved register, and the pop then releases it. For UNLK A7 the
// reference is A7 itself, and the loaded value is what remains, since the assignment follows the
// pop.
Next Op_Unlk(Core core, Opcode opcode) {
  uint32_t& framePointer = g_cpu.a(RegisterField(opcode));
  g_cpu.a(7) = framePointer;
  framePointer = core.Pop<uint32_t>();
  return core.Finish(kUnlkCycles);
}

Next Op_Nop(Core core, Opcode /*opcode*/) { return core.Finish(kNopCycles); }

}  // namespace

void InstallControl() {
  // LEA alone has a second register, in bits 11-9, so it gets a handler for each: LEA (A0),A3 is
  // 0x41C0 | 0x0600 | 0x10, or 0x47D0.
  ForEach<ControlModes, Registers>(
      [](auto mode, auto x) { Install(0x41C0 | RegisterBits(x), mode, Op_Lea<mode, x>); });
  ForEach<ControlModes>([](auto mode) {
    Install(0x4840, mode, Op_Pea<mode>);
    Install(0x4E80, mode, Op_Jsr<mode>);
    Install(0x4EC0, mode, Op_Jmp<mode>);
  });
  InstallRange(0x4E50, 8, Op_Link);
  InstallRange(0x4E58, 8, Op_Unlk);
  InstallRange(0x4E71, 1, Op_Nop);
  InstallRange(0x4E75, 1, Op_Rts);
  InstallRange(0x4E77, 1, Op_Rtr);
}

}  // namespace cpu
