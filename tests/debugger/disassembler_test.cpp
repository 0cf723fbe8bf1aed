/*
 * Checks the disassembler's text and instruction lengths in three ways: against a table of
 * expected lines, with every opcode value before awkward extension words, and against objdump. The
 * tests put words into RAM, set the address, ask for one instruction and then read the address
 * back, which has moved past the words that were used. The table pins down the exact text, while
 * the comparison with objdump covers mnemonics and lengths only.
 */
#include "debugger/disassembler.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "common/text.h"
#include "cpu/opcode_table.h"
#include "debugger_fixture.h"
#include "support/files.h"

namespace {

using Disassembler = DebuggerFixture;

struct Line {
  Words words;  // the whole instruction, at kCode
  const char* text;
};

// Addresses relative to the PC count from the extension word, not from the opcode: $41FA $0010 at
// $1000 has its extension at $1002, so the text shows $1002 + $10 = $1012. In the bset line the
// bit number comes first, which puts the displacement at $1004 and the target at $1006. A new line
// has to allow for kCode in the same way.
const Line kLines[] = {
    // Addressing modes
    {{0x3200}, "move.w  d0,d1"},
    {{0x324F}, "move.w  a7,a1"},
    {{0x16D2}, "move.b  (a2),(a3)+"},
    {{0x2B64, 0x0000}, "move.l  -(a4),+$0(a5)"},
    {{0x3028, 0xFFF0}, "move.w  -$10(a0),d0"},
    {{0x3028, 0x8000}, "move.w  -$8000(a0),d0"},
    {{0x3030, 0x80FC}, "move.w  -$4(a0,a0.w),d0"},
    {{0x3030, 0x9004}, "move.w  +$4(a0,a1.w),d0"},
    {{0x3030, 0x1804}, "move.w  +$4(a0,d1.l),d0"},
    {{0x31FC, 0x1234, 0x8240}, "move.w  #$1234,$FFFF8240.W"},
    {{0x11FC, 0x1234, 0x0400}, "move.b  #$34,$400.W"},
    {{0x23FC, 0x8765, 0x4321, 0x00FF, 0x8240}, "move.l  #$87654321,$FF8240"},
    {{0x41FA, 0x0010}, "lea     $1012(pc),a0"},
    {{0x41FA, 0x8000}, "lea     $FFFF9002(pc),a0"},
    {{0x4EFB, 0xF880}, "jmp     $F82(pc,a7)"},
    {{0x3FFD}, "move.w  ????,????"},

    // Immediate and bit operations
    {{0x0000, 0x1234}, "ori.b   #$34,d0"},
    {{0x0268, 0x1234, 0x0002}, "andi.w  #$1234,+$2(a0)"},
    {{0x0C90, 0x0001, 0x0002}, "cmpi.l  #$10002,(a0)"},
    {{0x007C, 0x2700}, "ori.w    #$2700,sr"},
    {{0x0A3C, 0x0001}, "eori.b   #$1,ccr"},
    {{0x02BC, 0x0001, 0x0002}, "andi.l   #$10002,"},
    {{0x0C7C, 0x0005}, "cmpi.w   #$5,"},
    {{0x08FA, 0x0107, 0x0002}, "bset    #$7,$1006(pc)"},
    {{0x083C, 0x0001, 0x0002, 0x0003}, "btst    #$1,#$20003"},
    {{0x013C, 0x0012}, "btst    d0,#$12"},
    {{0x0751}, "bchg    d3,(a1)"},
    {{0x0309, 0x0000}, "movep   (a1),d1"},
    {{0x05CB, 0xFFFE}, "movep.l d2,-$2(a3)"},

    // Miscellaneous
    {{0x4282}, "clr.l   d2"},
    {{0x40C1}, "move.w  sr,d1"},
    {{0x42C1}, "move.b  ccr,d1"},
    {{0x44FC, 0x0104}, "move.b  #$4,ccr"},
    {{0x46FC, 0x2300}, "move.w  #$2300,sr"},
    {{0x47BC, 0x0100}, "chk     #$100,d3"},
    {{0x4810}, "nbcd.b  (a0)"},
    {{0x484B}, "swap    d3"},
    {{0x4853}, "pea     (a3)"},
    {{0x48C5}, "ext.l   d5"},
    {{0x48E7, 0xFFFE}, "movem.l d0-a6,-(a7)"},
    {{0x48A1, 0xA001}, "movem.w d0/d2/a7,-(a1)"},
    {{0x4890, 0x0000}, "movem.w ,(a0)"},
    {{0x48E8, 0xC3C3, 0x0004}, "movem.l d0-d1/d6-a1/a6-a7,+$4(a0)"},
    {{0x4CDF, 0x7FFF}, "movem.l (a7)+,d0-a6"},
    {{0x4CBA, 0xFFFF, 0x0010}, "movem.w $1014(pc),d0-a7"},
    {{0x4AFC}, "illegal"},
    {{0x4AD0}, "tas     (a0)"},
    {{0x7CFF}, "moveq   #$FF,d6"},

    // Program and system control
    {{0x4E4E}, "trap    #14"},
    {{0x4E56, 0xFFF8}, "link    a6,-#$8"},
    {{0x4E5E}, "unlk    a6"},
    {{0x4E61}, "move.l  a1,usp"},
    {{0x4E6A}, "move.l  usp,a2"},
    {{0x4E71}, "nop"},
    {{0x4E72, 0x0700}, "stop    #$ 700"},
    {{0x4E74, 0x0010}, "rtd     +#$10"},
    {{0x4E7A, 0x0801}, "movec   vbr,d0"},
    {{0x4E7B, 0x8002}, "movec   a0,???"},
    {{0x6000, 0x0010}, "bra     $1012"},
    {{0x6002}, "bra.s   $1004"},
    {{0x6104}, "bsr     $1006"},
    {{0x67FE}, "beq.s   $1000"},
    {{0x6F00, 0xFFFC}, "ble     $FFE"},
    {{0x51C8, 0xFFFE}, "dbra    d0,$1000"},
    {{0x50CF, 0x0002}, "dbt     d7,$1004"},
    {{0x51D0}, "sf      (a0)"},

    // Arithmetic and logic
    {{0x5048}, "addq.w  #8,a0"},
    {{0x5781}, "subq.l  #3,d1"},
    {{0x823C, 0x1234}, "or.b    #$34,d1"},
    {{0x8390}, "or.l    d1,(a0)"},
    {{0x85FC, 0x000A}, "divs    #$A,d2"},
    {{0x8101}, "sbcd  d1,d0"},
    {{0x8140}, "????"},
    {{0x93FC, 0x0001, 0x0000}, "suba.l  #$10000,a1"},
    {{0x9541}, "subx.w  d1,d2"},
    {{0xB509}, "cmpm.b  (a1)+,(a2)+"},
    {{0xB541}, "eor.w   d2,d1"},
    {{0xC509}, "abcd    -(a1),-(a2)"},
    {{0xC342}, "exg     d1,d2"},
    {{0xC34A}, "exg     a1,a2"},
    {{0xC18A}, "exg     d0,a2"},
    {{0xC382}, "and.l   d1,d2"},
    {{0xD589}, "addx.l  -(a1),-(a2)"},
    {{0xE148}, "lsl.w   #$8,d0"},
    {{0xE0A1}, "asr.l   d0,d1"},
    {{0xE2B2}, "roxr.l  d1,d2"},
    {{0xE7D0}, "rol     (a0)"},

    // Data words
    {{0x00C0}, "dc.w    $C0"},
    {{0x0E00}, "dc.w    $E00"},
    {{0x4100}, "dc.w    $4100"},
    {{0x4C40}, "dc.w    $4C40"},
    {{0x4E7C}, "dc.w    $4E7C"},
    {{0x7100}, "dc.w    $7100"},
    {{0xA000}, "dc.w    $A000"},
    {{0xE8D0}, "dc.w    $E8D0"},
    {{0xF000}, "dc.w    $F000"},
};

TEST_F(Disassembler, GivesTheTextAndTheLength) {
  for (const Line& line : kLines) {
    Poke(kCode, line.words);
    Disasm_SetAddress(kCode);
    EXPECT_EQ(Disasm_Instruction(), line.text);
    // A wrong length would make a listing go astray from the next line on, so it is checked along
    // with the text: two words must leave the address at $1004.
    EXPECT_EQ(Disasm_GetAddress(), kCode + 2 * line.words.size()) << line.text;
  }
}

// The jmp opcode fills the last word of RAM, so both words of its address lie beyond and read as
// $FFFF. The second call has no new address and goes on from there, where a lone $FFFF is a data
// word.
TEST_F(Disassembler, ReadsOnesPastTheEndOfMemory) {
  Poke(g_ramSize - 2, {0x4EF9});
  Disasm_SetAddress(g_ramSize - 2);
  EXPECT_EQ(Disasm_Instruction(), "jmp     $FFFFFFFF");
  EXPECT_EQ(Disasm_Instruction(), "dc.w    $FFFF");
}

// 0xDB6D is the longest register list, 0xF880 the longest index, and 0x8000 cannot be negated.
TEST_F(Disassembler, CopesWithEveryOpcode) {
  for (const uint16_t extension : {0xDB6D, 0xF880, 0x8000}) {
    Poke(kCode + 2, Words(4, extension));
    // The counter is wider than an opcode, as a 16-bit one would wrap from $FFFF to 0 and the loop
    // would not end.
    for (uint32_t opcode = 0; opcode <= 0xFFFF; ++opcode) {
      StoreSwapped<uint16_t>(g_ramBase, kCode, opcode);
      Disasm_SetAddress(kCode);
      const std::string text = Disasm_Instruction();
      ASSERT_TRUE(!text.empty() && text.size() < 80) << text;
      // The opcode and the four extension words poked after it make 10 bytes, the most that an
      // instruction may take up here.
      ASSERT_LE(Disasm_GetAddress(), kCode + 10) << text;
    }
  }
}

// objdump's mnemonic for each address at which it finds an instruction.
std::map<uint32_t, std::string> Objdump(const Bytes& image) {
  const ScratchFolder folder;
  WriteFile("image", image);
  // The tail command drops the heading above the listing, and -z keeps objdump from leaving out
  // runs of zeros, which would lose instructions from the map.
  std::istringstream listing(RunCommand(
      "m68k-linux-gnu-objdump -D -z -b binary -m m68k:68000 --no-show-raw-insn image | tail -n+8"));
  std::map<uint32_t, std::string> mnemonics;
  // An address is printed in hex with a colon after it, at which stoul stops. The operands are
  // read off the line and dropped, so that the next pass starts at an address.
  for (std::string address, mnemonic, rest; listing >> address >> mnemonic;) {
    mnemonics[std::stoul(address, nullptr, 16)] = mnemonic;
    std::getline(listing, rest);
  }
  return mnemonics;
}

TEST_F(Disassembler, AgreesWithObjdumpOnEveryInstruction) {
  // The filler serves as any extension word, and what is left of it is a one-word instruction.
  constexpr uint16_t kFiller = 0x7000;
  // Five words to a slot leave room for the longest instruction, so one that is decoded with a
  // wrong length cannot shift the opcodes after it.
  constexpr uint32_t kSlotSize = 10;
  Bytes image;
  for (uint32_t opcode = 0; opcode <= 0xFFFF; ++opcode) {
    if (!Cpu_IsInstruction(opcode)) continue;
    for (const uint16_t word : Words{uint16_t(opcode), kFiller, kFiller, kFiller, kFiller}) {
      image.insert(image.end(), {HighByte(word), LowByte(word)});
    }
  }
  // Guards against a comparison that passes because hardly any opcodes were put into the image.
  ASSERT_GT(image.size() / kSlotSize, 45000u);
  auto theirs = Objdump(image);
  // Gives the last instruction a successor, so that the upper_bound below finds an entry for every
  // slot.
  theirs[image.size()] = "the end";
  // The image was built with the high byte first, as objdump reads it, while the emulated RAM
  // keeps the bytes of each word swapped. The swap therefore has to come after the call to
  // objdump.
  SwapBytePairs(image);
  std::ranges::copy(image, g_ramBase);

  std::vector<std::string> differences;
  for (uint32_t slot = 0; slot < image.size(); slot += kSlotSize) {
    Disasm_SetAddress(slot);
    const std::string text = Disasm_Instruction();
    // Cuts the mnemonic at its size or at the first space: "move.w  d0,d1" gives "move". Objdump
    // writes the size without a dot, as in movew, hence the comparison by prefix. The name dbra is
    // mapped to objdump's dbf.
    const std::string stem = text.substr(0, text.find_first_of(". "));
    // A slot where objdump found no instruction gives an empty mnemonic and so counts as a
    // difference. The first address after the slot in objdump's map is where its instruction ends:
    // for one of two words in slot 0 it is 4, and the disassembler's address must be 4 as well.
    if (!theirs[slot].starts_with(stem == "dbra" ? "dbf" : stem) ||
        theirs.upper_bound(slot)->first != Disasm_GetAddress()) {
      differences.push_back(Text_Format("%04X is %s, not %s", Cpu_DebugReadWord(slot),
                                        theirs[slot].c_str(), text.c_str()));
    }
  }
  EXPECT_THAT(differences, testing::IsEmpty());
}

}  // namespace
