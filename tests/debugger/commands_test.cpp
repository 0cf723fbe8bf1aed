/*
 * Drives the debugger through its commands, as clicks and keys would, and checks the text and
 * marks that end up in `g_panes`. The commands work on shared globals: the CPU and floppy state,
 * the breakpoints, the keyboard focus and the panes. A command refreshes what it changes, but a
 * test that pokes memory or registers directly must call a command or Debugger_Paint before it
 * looks. Digits and pane keys go to the pane that has the focus, so tests choose that pane first.
 */
#include "debugger/commands.h"

#include <gmock/gmock.h>

#include "common/text.h"
#include "debugger/code_window.h"

#include "debugger/panes.h"
#include "debugger/stop_conditions.h"
#include "debugger_fixture.h"
#include "floppy/dma.h"
#include "floppy/fdc.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class DebuggerCommands : public DebuggerFixture {
 protected:
  void SetUp() override {
    DebuggerFixture::SetUp();
    // NOPs from 0xF00 up to 0x1700 make every code line two bytes long, so the tests can compute
    // addresses from row numbers. They must be in place before Debugger_Enter fills the panes.
    Poke(kCode - 0x100, Words(0x400, kNop));
    Debugger_Enter();
  }

  static void EditAt(const std::string& address) {
    // The click gives the memory pane the keyboard, without which typed digits would be ignored.
    // It lands in the address column, so it picks no byte.
    Debugger_ClickMemory(0, 0);
    Debugger_GoToMemory(address);
  }

  static void Type(std::initializer_list<int> digits) {
    for (const int digit : digits) Debugger_TypeDigit(digit);
  }
};

TEST_F(DebuggerCommands, ShowsTheRegistersAndWhatTheyPointAt) {
  Poke(0x4000, {0x0102, 0x0304, 0x0506, 0x0708, 0x090A});
  g_cpu.d(0) = 0xDEADBEEF;
  // An odd address makes the dump begin with a single byte, and the words after it stay aligned.
  g_cpu.a(0) = 0x4001;
  // Nothing readable is here, and the pane shows that as FFFF words.
  g_cpu.a(1) = 0x900000;
  g_cpu.otherStackPointer = 0x4000;
  // Supervisor, N and C are set, which the flag letters show as capitals. In supervisor state the
  // row marked A7' shows the other stack pointer.
  g_cpu.sr = 0x2709;
  g_cpu.frameCycle = 0x1234;
  g_fdcTrack = -1;
  g_fdcSector = 9;
  g_fdcData = 10;
  g_dmaAddress = 0x12340;
  g_dmaWrite = g_dmaDisabled = true;
  g_dmaSectorCount = 11;
  Debugger_Paint();

  const std::vector<RegisterRow>& rows = g_panes.registers;
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_THAT(rows[0], FieldsAre("D0 DEADBEEF", "A0 00004001", " 02 0304 0506 0708 090A"));
  EXPECT_EQ(rows[1].memory, " FFFF FFFF FFFF FFFF FFFF");
  EXPECT_THAT(rows[8], FieldsAre("SR 2709", "A7'00004000", " 0102 0304 0506 0708 090A"));
  EXPECT_THAT(rows[9], FieldsAre("", "PC 00001000", ""));
  EXPECT_THAT(rows[10], FieldsAre("", "CS 00001234", ""));
  std::string flags;
  for (const FlagLetter& flag : g_panes.flags) {
    flags += flag.set ? flag.letter : tolower(flag.letter);
  }
  EXPECT_EQ(flags, "tSxNzvC");
  EXPECT_THAT(g_panes.fdc, FieldsAre("-1", "9", "10", "Write", "00012340", "No", "11"));
}

TEST_F(DebuggerCommands, TheCodeFollowsThePcOnlyOnceItLeavesThePane) {
  // Sixteen lines of two bytes reach from 0x1000 to 0x101E. The fifteenth skip stops on the last
  // of them, and the next one leaves the pane, which then starts at the PC.
  for (int line = 0; line < 15; ++line) Debugger_Skip();
  EXPECT_THAT(g_panes.code[0], FieldsAre("001000", "nop", false, false));
  EXPECT_THAT(g_panes.code[15], FieldsAre("00101E", "nop", true, false));
  Debugger_Skip();
  EXPECT_THAT(g_panes.code[0], FieldsAre("001020", "nop", true, false));

  Debugger_GoToCode("1022");
  EXPECT_EQ(g_panes.code[0].address, "001022");
  Debugger_PressPaneKey(PaneKey::Home);
  EXPECT_EQ(g_panes.code[0].address, "001020");
}

TEST_F(DebuggerCommands, CutsALongInstruction) {
  // The displacement byte 0x80 is -$80, so the cut falls in the middle of the number.
  Poke(kCode, {0x48F0, 0xDB6D, 0xF880});
  Debugger_Paint();
  EXPECT_EQ(g_panes.code[0].instruction, "movem.l d0/d2-d3/d5-d6/a0-a1/a3-a4/a6-a7,-$8");
}

TEST_F(DebuggerCommands, ScrollsTheCode) {
  struct Case {
    const char* what;
    Words before;  // they end at kCode
    PaneKey key;
    int distance;
  };
  // Scrolling up has to find an instruction that ends where the pane starts, and several may fit.
  // The words 0x303C, 0x4E71 are one MOVE of four bytes or end in a NOP of two, and the NOP is
  // chosen. A JSR opcode right before the pane would run past its start, so the view falls back by
  // a single word.
  const Case cases[] = {
      {"down", {}, PaneKey::Down, 2},
      {"a page down", {}, PaneKey::PageDown, 32},
      {"a page up", {}, PaneKey::PageUp, -32},
      {"a long instruction", {0x4EB9, 0x00FC, 0x0030}, PaneKey::Up, -6},
      {"the shortest one wins", {0x303C, kNop}, PaneKey::Up, -2},
      {"the longest instruction", Words(20, 0x23FC), PaneKey::Up, -10},
      {"every walk overshoots", {kNop, kNop, kNop, kNop, 0x4EB9}, PaneKey::Up, -2},
  };
  for (const Case& c : cases) {
    // The cases share memory, so the words of an earlier case remain below those that a later one
    // writes. Keep that in mind when adding or reordering them.
    Poke(kCode - 2 * c.before.size(), c.before);
    Debugger_GoToCode("1000");
    Debugger_PressPaneKey(c.key);
    EXPECT_EQ(std::stoul(g_panes.code[0].address, nullptr, 16), kCode + c.distance) << c.what;
  }
}

TEST_F(DebuggerCommands, AClickOnAnAddressTogglesItsBreakpoint) {
  Poke(kCode, {0x4EB9, 0x00FC, 0x0030});
  // The JSR fills six bytes, so row 1 is at 0x1006 and row 3 at 0x100A. The list keeps the order
  // of the clicks, not that of the addresses.
  for (const int row : {3, 0, 5}) Debugger_ClickDisassembly(7, row);
  // Column 8 is past the address and row `kCodeLines` is below the last line, so neither click
  // sets a breakpoint.
  Debugger_ClickDisassembly(8, 1);
  Debugger_ClickDisassembly(0, kCodeLines);
  EXPECT_THAT(g_panes.breakpointList, ElementsAre("00100A", "001000", "00100E"));

  Debugger_ClickDisassembly(0, 0);
  EXPECT_THAT(g_breakpoints, ElementsAre(0x100A, 0x100E));
  EXPECT_THAT(g_panes.breakpointList, ElementsAre("00100A", "00100E"));
  for (int row = 0; row < kCodeLines; ++row) {
    EXPECT_EQ(g_panes.code[row].hasBreakpoint, row == 3 || row == 5) << row;
  }
}

TEST_F(DebuggerCommands, HoldsNoMoreThan256Breakpoints) {
  // Each pass clicks a new address two bytes further on. The 256th is 0x1000 + 2 * 255, or 0x11FE,
  // and the 257th must be dropped.
  for (int line = 0; line < 257; ++line) {
    Debugger_ClickDisassembly(0, 0);
    Debugger_PressPaneKey(PaneKey::Down);
  }
  EXPECT_EQ(g_breakpoints.size(), 256u);
  EXPECT_EQ(g_panes.breakpointList.back(), "0011FE");
}

// Paging down past the last address, where the prompt cannot go.
TEST_F(DebuggerCommands, ABreakpointBeyondTheBusIsListedButNeverMarked) {
  // A page is 32 bytes, so the next one starts at 0x1000000, one digit too long for an address on
  // the 24-bit bus.
  Debugger_GoToCode("FFFFE0");
  Debugger_PressPaneKey(PaneKey::PageDown);
  const std::string beyond = Text_Format("%X", g_disasmWindowStart);
  ASSERT_EQ(beyond.size(), 7u);
  Debugger_ClickDisassembly(0, 0);
  // The click lists the address by its last six digits, while entering the debugger again lists
  // all seven.
  EXPECT_THAT(g_panes.breakpointList, ElementsAre(beyond.substr(1)));
  EXPECT_FALSE(g_panes.code[0].hasBreakpoint);
  Debugger_Enter();
  EXPECT_THAT(g_panes.breakpointList, ElementsAre(beyond));
}

TEST_F(DebuggerCommands, TypingChangesMemoryAndTheCode) {
  Type({0});  // the disassembly pane has the keyboard
  EditAt("1000");
  Type({7});
  // A digit takes effect at once, before its byte is complete: 0x4E becomes 0x7E, which makes the
  // word 0x7E71.
  EXPECT_EQ(g_panes.code[0].instruction, "moveq   #$71,d7");
  EXPECT_THAT(g_panes.caret, FieldsAre(0, Nibble::Low));
  Type({0, 9, 0xA});
  EXPECT_EQ(g_panes.code[0].instruction, "moveq   #$9A,d0");
  EXPECT_THAT(g_panes.caret, FieldsAre(2, Nibble::High));
  EXPECT_THAT(g_panes.memory[0], FieldsAre("70", 'p'));
  EXPECT_THAT(g_panes.memory[1], FieldsAre("9A", '\x9A'));
  Debugger_Paint();
  // Typing leaves the raw character in its cell, and a paint replaces an unprintable one with a
  // dot.
  EXPECT_THAT(g_panes.memory[1], FieldsAre("9A", '.'));
}

TEST_F(DebuggerCommands, TypingPastTheViewDoesNotScroll) {
  EditAt("4000");
  // This is the last byte shown, at offset 127. Twenty bytes from there fill offsets up to 146,
  // which is 0x4092, and leave the caret at 147, outside the view.
  Debugger_ClickMemory(31, 15);
  for (int byte = 0; byte < 20; ++byte) Type({1, 0xF});
  EXPECT_EQ(g_panes.memoryAddresses[0], "004000");
  EXPECT_THAT(g_panes.memory[127], FieldsAre("1F", '.'));
  EXPECT_EQ(g_panes.caret.offset, 147u);
  EXPECT_EQ(Cpu_DebugReadWord(0x4092), 0x1F00u);
}

TEST_F(DebuggerCommands, MovesTheMemoryCursor) {
  struct Case {
    int from;
    bool halfTyped;
    PaneKey key;
    const char* view;
    uint32_t offset;
  };
  // The view is 16 rows of 8 bytes. A move that would leave it scrolls instead, by one byte or one
  // row, and keeps the caret's offset. Left and Erase on a half-typed byte go back to its first
  // digit, not to the byte before.
  const Case cases[] = {
      {9, false, PaneKey::Left, "004000", 8},      {9, true, PaneKey::Left, "004000", 9},
      {0, false, PaneKey::Left, "003FFF", 0},      {126, true, PaneKey::Right, "004000", 127},
      {127, false, PaneKey::Right, "004001", 127}, {8, true, PaneKey::Up, "004000", 0},
      {7, false, PaneKey::Up, "003FF8", 7},        {119, false, PaneKey::Down, "004000", 127},
      {120, true, PaneKey::Down, "004008", 120},   {9, true, PaneKey::PageUp, "003F80", 9},
      {9, true, PaneKey::PageDown, "004080", 9},   {9, true, PaneKey::Erase, "004000", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    EditAt("4000");
    Debugger_ClickMemory(kAddressWidth + c.from % 8 * kByteWidth, c.from / 8);
    // One digit leaves the caret on the low nibble. Each key must bring it back to a high one.
    if (c.halfTyped) Type({1});
    Debugger_PressPaneKey(c.key);
    EXPECT_EQ(g_panes.memoryAddresses[0], c.view);
    EXPECT_THAT(g_panes.caret, FieldsAre(c.offset, Nibble::High));
  }
}

TEST_F(DebuggerCommands, AClickBesideTheBytesOnlyTakesTheFocus) {
  // The address column, the column after the last byte, and the row below the last one.
  for (const auto& [column, row] : {std::pair{7, 1}, {32, 1}, {11, 16}}) {
    Debugger_ClickDisassembly(20, 0);
    ASSERT_EQ(g_debugFocus, DebugFocus::Disassembly);
    Debugger_ClickMemory(column, row);
    EXPECT_EQ(g_debugFocus, DebugFocus::Memory);
    EXPECT_EQ(g_panes.caret.offset, 0u);
  }
}

TEST_F(DebuggerCommands, TakesSixHexDigitsAndRefusesTheRestWithoutMoving) {
  // Blanks around the number and one prefix, "$" or "0x", are accepted. Shorter numbers are padded
  // with zeros in the panes.
  const std::pair<const char*, const char*> accepted[] = {
      {"fc0030", "FC0030"}, {" $FFFFFF ", "FFFFFF"}, {"0x4", "000004"}, {"0XaB", "0000AB"}};
  for (const auto& [text, shown] : accepted) {
    EXPECT_TRUE(Debugger_GoToCode(text)) << text;
    EXPECT_TRUE(Debugger_GoToMemory(text)) << text;
    EXPECT_EQ(g_panes.code[0].address, shown);
    EXPECT_EQ(g_panes.memoryAddresses[0], shown);
  }
  ASSERT_TRUE(Debugger_GoToCode("1000"));
  ASSERT_TRUE(Debugger_GoToMemory("2000"));
  for (const char* text :
       {"", "ZZZ", "123456789", "1000000", "-2", "$", "0x", "$0x12", "12 34", "12g", "+12"}) {
    EXPECT_FALSE(Debugger_GoToCode(text)) << text;
    EXPECT_FALSE(Debugger_GoToMemory(text)) << text;
    EXPECT_EQ(g_panes.code[0].address, "001000") << text;
    EXPECT_EQ(g_panes.memoryAddresses[0], "002000") << text;
  }
}

TEST_F(DebuggerCommands, TheEndsOfTheAddressSpaceWrapAround) {
  for (const char* text : {"000000", "FFFFFF"}) {
    ASSERT_TRUE(Debugger_GoToCode(text));
    ASSERT_TRUE(Debugger_GoToMemory(text));
    // The second pass sends the same keys to the other pane, and two switches restore the focus
    // for the next address.
    for (int pane = 0; pane < 2; ++pane) {
      using enum PaneKey;
      for (const PaneKey key : {Left, Up, PageUp, PageDown, PageDown, Down, Right, Home}) {
        Debugger_PressPaneKey(key);
      }
      Debugger_SwitchFocus();
    }
    // Home is the last key, so the code must be back at the PC however the earlier keys wrapped.
    EXPECT_EQ(g_panes.code[0].address, "001000") << text;
  }
}

TEST_F(DebuggerCommands, LookingAndTypingNeverFaultTheGuest) {
  for (const char* address : {"900000", "FF8400", "FF8A00", "FF8900"}) {
    EditAt(address);
    Debugger_GoToCode(address);
    Type({1, 2});
    // The digits typed leave no trace here: the byte still shows as FF.
    EXPECT_EQ(g_panes.memory[0].digits, "FF") << address;
  }
  // The short address 0x8240 is sign-extended and becomes 0xFF8240 on the bus. A bus error left
  // over from the loop would send the PC to a handler instead of the next instruction.
  Poke(kCode, {0x3038, 0x8240});  // a device read would raise a bus error that was left pending
  Debugger_Step();
  EXPECT_EQ(g_cpu.pc, kCode + 4);
}

}  // namespace
