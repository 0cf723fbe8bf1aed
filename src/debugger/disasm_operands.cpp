/*
 * Turns an operand of a 68000 instruction into text. Disasm_Operand picks a case by the operand's
 * kind; register numbers, sizes and small constants come from the opcode, the rest from the
 * extension words that follow it in memory. Those words are read through Disasm_FetchWord, which
 * moves the shared g_disasmAddress on, so operands must be asked for in the order in which their
 * words lie, and once each. PC-relative targets are counted from the same address, so it has to be
 * noted before the fetch.
 */
#include "debugger/disasm_operands.h"

#include <cstdlib>

#include "common/byte_order.h"
#include "common/text.h"
#include "cpu/cpu_core.h"

// Each fetch moves it, so what a helper returns depends on what was read before it.
uint32_t g_disasmAddress = 0;

uint16_t Disasm_FetchWord() {
  const uint16_t word = Cpu_DebugReadWord(g_disasmAddress);
  g_disasmAddress += 2;
  return word;
}

namespace {

// The order is that of the size field in opcode bits 7-6: 0 is a byte, 1 a word, 2 a long.
// Disasm_Operand casts the field straight to this type.
enum class Size { Byte, Word, Long };

// The values are the opcode's three-bit mode numbers, 0 to 7, so the order must stay.
enum Mode {
  kDataRegister,
  kAddressRegister,
  kIndirect,
  kPostincrement,
  kPredecrement,
  kDisplacement,
  kIndexed,
  kSpecial,  // the register field holds a SpecialMode
};
// The values of the register field under mode 7. SpecialAddress answers 5 to 7 with question marks
// and reads nothing for them.
enum SpecialMode { kAbsoluteShort, kAbsoluteLong, kPcDisplacement, kPcIndexed, kImmediate };

constexpr int kRegisterCount = 16;
// In an index word: when set, the whole index register counts; when clear, only its low word,
// sign-extended.
constexpr uint16_t kIndexIsLong = 0x0800;
// In a shift opcode: when set, bits 11-9 are the number of a data register; when clear, they are
// the count itself.
constexpr uint16_t kShiftByRegister = 0x0020;

uint32_t Disasm_FetchLong() {
  // Read in a statement of its own: the high word comes first in memory, and C++ does not fix the
  // order in which two arguments are evaluated.
  const uint16_t high = Disasm_FetchWord();
  return MakeLong(high, Disasm_FetchWord());
}

int16_t FetchDisplacement() { return static_cast<int16_t>(Disasm_FetchWord()); }

int8_t SignedLowByte(uint16_t word) { return static_cast<int8_t>(word); }

// The PC that a displacement counts from is the address of the displacement itself.
uint32_t FetchPcRelativeTarget() {
  const uint32_t pc = g_disasmAddress;
  return pc + FetchDisplacement();
}

std::string Hex(uint32_t value) { return Text_Format("$%X", value); }

std::string SignAndMagnitude(int value, const char* prefix = "") {
  // The value is an int, so even the lowest word displacement, -32768, has a magnitude and becomes
  // -$8000.
  return Text_Format("%c%s$%X", value < 0 ? '-' : '+', prefix, std::abs(value));
}

// 0-7 are the data registers, 8-15 the address registers.
std::string RegisterName(int n) { return Text_Format("%c%d", n < 8 ? 'd' : 'a', n & 7); }

// An index word and MOVEC's word name a register in their top four bits.
std::string ExtensionRegister(uint16_t extension) { return RegisterName(extension >> 12); }

std::string ImmediateData(Size size) {
  if (size == Size::Long) return '#' + Hex(Disasm_FetchLong());
  // A byte immediate still takes up a whole extension word, with its value in the low half, so the
  // address moves by 2 for it as well.
  const uint16_t word = Disasm_FetchWord();
  return '#' + Hex(size == Size::Byte ? LowByte(word) : word);
}

std::string Displaced(int displacement, int n) {
  return SignAndMagnitude(displacement) + Text_Format("(a%d)", n);
}

std::string Indexed(int n) {
  // For the word 0x1804 the top four bits name d1, bit 11 is set and the low byte is 4, so with n
  // = 0 the text is +$4(a0,d1.l).
  const uint16_t index = Disasm_FetchWord();
  return SignAndMagnitude(SignedLowByte(index)) + Text_Format("(a%d,%s.%c)", n,
                                                              ExtensionRegister(index).c_str(),
                                                              index & kIndexIsLong ? 'l' : 'w');
}

std::string PcIndexed() {
  // Noted before the fetch, because the displacement counts from the address of the index word
  // itself.
  const uint32_t pc = g_disasmAddress;
  const uint16_t index = Disasm_FetchWord();
  return Hex(pc + SignedLowByte(index)) + "(pc," + ExtensionRegister(index) + ")";
}

std::string SpecialAddress(int mode, Size size) {
  switch (mode) {
    // The word is sign-extended, as the processor does it: 0x8000 is shown as $FFFF8000.W.
    case kAbsoluteShort: return Hex(FetchDisplacement()) + ".W";
    case kAbsoluteLong: return Hex(Disasm_FetchLong());
    case kPcDisplacement: return Hex(FetchPcRelativeTarget()) + "(pc)";
    case kPcIndexed: return PcIndexed();
    case kImmediate: return ImmediateData(size);
    default: return "????";
  }
}

std::string EffectiveAddress(int mode, int n, Size size = Size::Long) {
  switch (mode) {
    case kDataRegister: return Text_Format("d%d", n);
    case kAddressRegister: return Text_Format("a%d", n);
    case kIndirect: return Text_Format("(a%d)", n);
    case kPostincrement: return Text_Format("(a%d)+", n);
    case kPredecrement: return Text_Format("-(a%d)", n);
    case kDisplacement: return Displaced(FetchDisplacement(), n);
    case kIndexed: return Indexed(n);
    default: return SpecialAddress(n, size);
  }
}

std::string Source(uint16_t opcode, Size size) {
  return EffectiveAddress(opcode >> 3 & 7, opcode & 7, size);
}

std::string Destination(uint16_t opcode, Size size) {
  // MOVE's destination has its fields the other way round from a source: the register in bits 11-9
  // and the mode below it in bits 8-6.
  return EffectiveAddress(opcode >> 6 & 7, opcode >> 9 & 7, size);
}

std::string PeripheralAddress(int n) {
  const int displacement = FetchDisplacement();
  // The displacement word is always read, but a zero is left out of the text: (a0) rather than
  // +$0(a0).
  return displacement == 0 ? EffectiveAddress(kIndirect, n) : Displaced(displacement, n);
}

const char* StatusRegisterName(Size size) {
  if (size == Size::Long) return "";
  return size == Size::Byte ? "ccr" : "sr";
}

uint32_t BranchAddress(uint16_t opcode) {
  // The opcode has been fetched by now, so the address is already the opcode's plus 2, which is
  // where a short branch counts from. 0x60FE at $1000 gives $1002 - 2 = $1000.
  return LowByte(opcode) == 0 ? FetchPcRelativeTarget() : g_disasmAddress + SignedLowByte(opcode);
}

// Bit n stands for register n; a run of registers goes on from d7 into a0.
std::string Disasm_RegisterList(uint16_t mask) {
  // Mask 0x0307 has bits 0-2 and 8-9 set and gives d0-d2/a0-a1. An empty mask gives an empty text.
  std::string list;
  for (int n = 0; n < kRegisterCount; ++n) {
    if (!(mask >> n & 1)) continue;
    // The run's end is found by looking one bit ahead. The mask is widened to int before the
    // shift, so bit 16 reads as 0 and a run stops at a7 at the latest.
    const int first = n;
    while (mask >> (n + 1) & 1) ++n;
    if (!list.empty()) list += '/';
    list += RegisterName(first);
    if (n > first) list += '-' + RegisterName(n);
  }
  return list;
}

// A predecrementing MOVEM stores a7 first, so its mask runs the other way.
uint16_t Disasm_ReverseMask(uint16_t mask) {
  uint16_t reversed = 0;
  // Bit 0 goes in first and ends up as bit 15. In a predecrement mask bit 15 is d0, so 0xC000
  // becomes 0x0003, which is d0-d1.
  for (int n = 0; n < kRegisterCount; ++n) reversed = reversed << 1 | (mask >> n & 1);
  return reversed;
}

std::string SourceAndList(uint16_t opcode, Size size) {
  // The mask comes right after the opcode, ahead of the extension words of the effective address,
  // although the list is written last. Fetching it later would mix up the two.
  const uint16_t mask = Disasm_FetchWord();
  return Source(opcode, size) + "," + Disasm_RegisterList(mask);
}

std::string Disasm_ControlRegName(uint16_t extension) {
  // The low 12 bits number the control register; the top four name the general one.
  switch (extension & 0x0FFF) {
    case 0x000: return "sfc";
    case 0x001: return "dfc";
    case 0x800: return "usp";
    case 0x801: return "vbr";
    default: return "???";
  }
}

std::string MovecRegisters(bool controlFirst) {
  // One word names both registers, so it is read once and the flag changes only the order of the
  // text. 0x8801 is vbr and a0.
  const uint16_t extension = Disasm_FetchWord();
  const std::string control = Disasm_ControlRegName(extension);
  const std::string general = ExtensionRegister(extension);
  return controlFirst ? control + "," + general : general + "," + control;
}

}  // namespace

std::string Disasm_Operand(Operand operand, uint16_t opcode) {
  const int x = opcode >> 9 & 7;
  const int y = opcode & 7;
  // Three bits cannot hold 8, so 0 stands for it in quick data and in shift counts.
  const int quick = x == 0 ? 8 : x;
  // The field can also be 3, which Size has no name for. The table's rows whose operands use this
  // size have ss in their pattern, and that refuses 3.
  const auto size = static_cast<Size>(opcode >> 6 & 3);

  switch (operand) {
    using enum Operand;
    case None:
    case Blank: break;
    case Ea: return Source(opcode, size);
    case EaByte: return Source(opcode, Size::Byte);
    case EaWord: return Source(opcode, Size::Word);
    case EaLong: return Source(opcode, Size::Long);
    case ToByte: return Destination(opcode, Size::Byte);
    case ToWord: return Destination(opcode, Size::Word);
    case ToLong: return Destination(opcode, Size::Long);
    case Dx: return EffectiveAddress(kDataRegister, x);
    case Dy: return EffectiveAddress(kDataRegister, y);
    case Ax: return EffectiveAddress(kAddressRegister, x);
    case Ay: return EffectiveAddress(kAddressRegister, y);
    case AxPostincrement: return EffectiveAddress(kPostincrement, x);
    case AyPostincrement: return EffectiveAddress(kPostincrement, y);
    case AxPredecrement: return EffectiveAddress(kPredecrement, x);
    case AyPredecrement: return EffectiveAddress(kPredecrement, y);
    case Peripheral: return PeripheralAddress(y);
    case Ccr: return "ccr";
    case Sr: return "sr";
    case CcrOrSr: return StatusRegisterName(size);
    case Usp: return "usp";
    case Immediate: return ImmediateData(size);
    case BitNumber: return ImmediateData(Size::Byte);
    case SignedWord: return SignAndMagnitude(FetchDisplacement(), "#");
    case StatusWord: return Text_Format("#$%4X", Disasm_FetchWord());
    case QuickData: return Text_Format("#%d", quick);
    // 0xE348 has bit 5 clear and 1 in bits 11-9, so its count is #$1; with bit 5 set the same
    // field would mean d1.
    case ShiftCount: return opcode & kShiftByRegister ? RegisterName(x) : '#' + Hex(quick);
    case OpcodeByte: return '#' + Hex(LowByte(opcode));
    case OpcodeWord: return Hex(opcode);
    case TrapNumber: return Text_Format("#%d", opcode & 15);
    case BranchTarget: return Hex(BranchAddress(opcode));
    case LoopTarget: return Hex(FetchPcRelativeTarget());
    case List: return Disasm_RegisterList(Disasm_FetchWord());
    case ReversedList: return Disasm_RegisterList(Disasm_ReverseMask(Disasm_FetchWord()));
    case EaWordAndList: return SourceAndList(opcode, Size::Word);
    case EaLongAndList: return SourceAndList(opcode, Size::Long);
    case ControlAndGeneral: return MovecRegisters(true);
    case GeneralAndControl: return MovecRegisters(false);
  }
  // None and Blank end here, without having read a word.
  return "";
}
