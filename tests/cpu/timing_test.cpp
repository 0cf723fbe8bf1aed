// The time of every instruction in every addressing mode, and the cycle of each of its accesses.
//
// A timing is written in the order of events: a number is cycles spent, R and W are a read and a
// write (lower case for a long, which a device sees as two), and "/n" is the recorded count where
// it is not the sum. "~" in front means that the end is rounded to a multiple of 4.

#include <gmock/gmock.h>

#include <cctype>
#include <sstream>

#include "cpu/bench.h"
#include "cpu/opcode_table.h"
#include "cpu/state.h"

namespace {

// Dn An (An) (An)+ -(An) d16(An) d8(An,Xn) abs.W abs.L d16(PC) d8(PC,Xn) #imm, with register 1.
constexpr std::array<uint16_t, 12> kModeBits = {001, 011, 021, 031, 041, 051,
                                                061, 070, 071, 072, 073, 074};

struct Timing {
  explicit Timing(const std::string& text) : rounded(text[0] == '~') {
    std::istringstream in(text.substr(rounded ? 1 : 0));
    for (int cycles = 0; in.peek() != EOF && in.peek() != '/';) {
      if (std::isalpha(in.peek())) {
        AddAccess(in.get());
      } else if (in >> cycles) {
        total += cycles;
      }
    }
    recorded = total;
    if (in.get() == '/') in >> recorded;
  }

  void AddAccess(int kind) {
    for (int word = 0; word < (std::islower(kind) ? 2 : 1); ++word) {
      if (!accesses.empty()) accesses += ' ';
      accesses += Text_Format("%c%d", std::toupper(kind), total + 4 * word);
    }
  }

  bool rounded;
  int total = 0;
  int recorded = 0;
  std::string accesses;
};

std::vector<std::string> Cells(const char* row) {
  std::istringstream in(row);
  return {std::istream_iterator<std::string>(in), {}};
}

class CpuTiming : public CpuBench {
 protected:
  // Every data access goes to the device.
  CpuTiming() {
    read[0] = ReadRegion(0, kAddressMask, ReadDevice);
    write[0] = WriteRegion(0, kAddressMask, WriteDevice);
    write[1] = WriteRegion();
    g_cpu.resetHandler = [] {};
  }

  // Budgets of every remainder tell a rounded end from an exact one, and show the count itself.
  void Check(Words program, const std::string& text, uint32_t dataRegisters = 2, int ccr = 0) {
    SCOPED_TRACE(Text_Format("opcode %04X: %s", program[0], text.c_str()));
    const Timing timing(text);
    program.resize(5, kDeviceValue);
    for (const int budget : {0, -1, -2, -3}) {
      Start(program, 0x2700 | ccr);
      std::fill_n(&g_cpu.d(0), 8, dataRegisters);
      std::fill_n(&g_cpu.a(0), 7, kProgram);
      cpu::g_lastInstrCycles = 100;

      const int left = budget - timing.total;
      EXPECT_EQ(Run(budget), budget - (timing.rounded ? left & ~3 : left));
      EXPECT_EQ(accessTimes, timing.accesses);
      EXPECT_EQ(cpu::g_lastInstrCycles, timing.recorded);
    }
  }

  // A cell for each mode, or "-" for one that is illegal, as are those past the end of the row.
  void CheckRow(const Words& opcodes, const char* row, const std::string& roundedAccesses = "") {
    std::vector<std::string> cells = Cells(row);
    cells.resize(kModeBits.size(), "-");
    for (const uint16_t base : opcodes) {
      for (size_t mode = 0; mode < cells.size(); ++mode) {
        const uint16_t opcode = base | kModeBits[mode];
        const bool inMemory = mode >= 2 && mode < 11;
        if (cells[mode] == "-") {
          EXPECT_FALSE(Cpu_IsInstruction(opcode)) << std::hex << opcode;
        } else if (cells[mode] != "*") {  // another instruction
          Check({opcode}, roundedAccesses.substr(0, inMemory ? 3 : 1) + cells[mode]);
        }
      }
    }
  }
};

TEST_F(CpuTiming, Move) {
  struct Row {
    Words lines;
    const char* sources;       // the time before the read / the source's part of the count
    const char* destinations;  // the time around the write / the destination's part
  };
  const Row rows[] = {
      {{0x1000, 0x3000},
       "0/0 0/0 4R/4 4R/4 8R/6 8R/8 12R/10 8R/8 12R/12 8R/8 12R/10 4/4",
       "+4/4 - 4W4/8 4W4/8 4W4/8 8W4/12 12W4/14 8W4/12 12W4/16"},
      {{0x2000},
       "-4/0 -4/0 4r/8 4r/8 8r/10 8r/12 12r/14 8r/12 12r/16 8r/12 12r/14 4/8",
       "+8/4 - 8w8/12 8w8/12 8w8/12 12w8/16 16w8/18 12w8/16 16w8/20"},
  };
  const auto time = [](const std::string& cell) { return cell.substr(0, cell.find('/')); };
  for (const Row& row : rows) {
    const auto sources = Cells(row.sources);
    const auto destinations = Cells(row.destinations);
    for (const uint16_t line : row.lines) {
      for (size_t from = 0; from < sources.size(); ++from) {
        for (size_t to = 0; to < destinations.size(); ++to) {
          if (to == 1 || (line == 0x1000 && from == 1)) continue;
          const uint16_t opcode =
              line | (kModeBits[to] & 7) << 9 | (kModeBits[to] >> 3) << 6 | kModeBits[from];
          const int count = Timing(sources[from]).recorded + Timing(destinations[to]).recorded;
          Check({opcode}, Text_Format("%s%s%s/%d", time(sources[from]).c_str(), to ? "+" : "",
                                      time(destinations[to]).c_str(), count));
        }
      }
    }
  }
  CheckRow({0x3040}, "4 4 8 8 10 12 14 12 16 12 14 8", "~R");     // MOVEA.W
  CheckRow({0x2040}, "4 4 12 12 14 16 18 16 20 16 18 12", "~r");  // MOVEA.L
}

TEST_F(CpuTiming, OperationsWithARegister) {
  // OR, AND, and the byte forms of SUB, CMP, ADD; then those that allow An.
  CheckRow({0x8000, 0x8040, 0xC000, 0xC040, 0x9000, 0xB000, 0xD000},
           "4 - 4R4 4R4 8R4/10 8R4 12R4/14 8R4 12R4 8R4 12R4/14 8");
  CheckRow({0x9040, 0xB040, 0xD040}, "4 4 4R4 4R4 8R4/10 8R4 12R4/14 8R4 12R4 8R4 12R4/14 8");
  const std::string longMemory =
      " 8r8/14 8r8/14 12r8/16 12r8/18 16r8/20 12r8/18 16r8/22 12r8/18 16r8/20 ";
  CheckRow({0x8080, 0xC080}, ("8 -" + longMemory + "16").c_str());
  CheckRow({0x9080, 0xD080}, ("8 8" + longMemory + "16").c_str());
  CheckRow({0xB080}, ("8/6 8/6" + longMemory + "16/14").c_str());

  // The same towards memory, and EOR.
  CheckRow({0x8100, 0x8140, 0x9100, 0x9140, 0xB100, 0xB140, 0xC100, 0xC140, 0xD100, 0xD140},
           "* * 8RW4 8RW4 12RW4/14 12RW4 16RW4/18 12RW4 16RW4");
  CheckRow({0x8180, 0x9180, 0xB180, 0xC180, 0xD180},
           "* * 12rw8 12rw8 16rw8/22 16rw8 20rw8/26 16rw8 20rw8");

  CheckRow({0x90C0, 0xD0C0}, "8 8 12 12 14 16 18 16 20 16 18 12", "~R");  // SUBA, ADDA
  CheckRow({0x91C0, 0xD1C0}, "8 8 14 14 16 18 20 18 22 18 20 16", "~r");
  CheckRow({0xB0C0}, "6 6 10 10 12 14 16 14 18 14 16 10", "~R");  // CMPA
  CheckRow({0xB1C0}, "6 6 14 14 16 18 20 18 22 18 20 14", "~r");
  // The divisions' quotients are 1 and 0, the multiplications' sources have 1 and 2 bits set.
  CheckRow({0x80C0}, "136 - 140 140 142 144 146 144 148 144 146 140", "~R");  // DIVU
  CheckRow({0x81C0}, "150 - 154 154 156 158 160 158 162 158 160 154", "~R");  // DIVS
  CheckRow({0xC0C0}, "40 - 46 46 48 50 52 50 54 50 52 46", "~R");             // MULU
  CheckRow({0xC1C0}, "42 - 50 50 52 54 56 54 58 54 56 50", "~R");             // MULS
  Check({0xC0FC, 0x00E6}, "~52");                                             // mulu #$E6,d0
  CheckRow({0x4180}, "10 - 14 14 16 18 20 18 22 18 20 14", "~R");             // CHK
}

TEST_F(CpuTiming, ImmediateAndQuick) {
  CheckRow({0x0000, 0x0040, 0x0200, 0x0240, 0x0A00, 0x0A40}, "8 - 16 16 18 20 22 20 24 - - 20",
           "~RW");
  CheckRow({0x0400, 0x0440, 0x0600, 0x0640}, "8 - 16 16 18 20 22 20 24", "~RW");
  CheckRow({0x0080, 0x0480, 0x0680, 0x0A80}, "16 - 28 28 30 32 34 32 36", "~rw");
  CheckRow({0x0280}, "14 - 28 28 30 32 34 32 36", "~rw");
  CheckRow({0x0C00, 0x0C40}, "8 - 12 12 14 16 18 16 20", "~R");
  CheckRow({0x0C80}, "14 - 20 20 22 24 26 24 28", "~r");

  CheckRow({0x5000, 0x5300}, "4 - 12 12 14 16 18 16 20", "~RW");
  CheckRow({0x5040, 0x5340}, "4 8 12 12 14 16 18 16 20", "~RW");
  CheckRow({0x5080, 0x5380}, "8 8 20 20 22 24 26 24 28", "~rw");
}

TEST_F(CpuTiming, BitsAndShifts) {
  CheckRow({0x0100}, "6 * 8 8 10 12 14 12 16 12 14 8", "~R");
  CheckRow({0x0140, 0x01C0}, "8 * 12 12 14 16 18 16 20", "~RW");
  CheckRow({0x0180}, "10 * 12 12 14 16 18 16 20", "~RW");
  CheckRow({0x0800}, "10 - 12 12 14 16 18 16 20 16 18", "~R");
  CheckRow({0x0840, 0x08C0}, "12 - 16 16 18 20 22 20 24", "~RW");
  CheckRow({0x0880}, "14 - 16 16 18 20 22 20 24", "~RW");
  CheckRow({0xE0C0, 0xE1C0, 0xE2C0, 0xE3C0, 0xE4C0, 0xE5C0, 0xE6C0, 0xE7C0},
           "- - 12 12 14 16 18 16 20", "~RW");
}

TEST_F(CpuTiming, OneOperand) {
  CheckRow({0x4000, 0x4040, 0x4400, 0x4440, 0x4600, 0x4640}, "4 - 12 12 14 16 18 16 20", "~RW");
  CheckRow({0x4080, 0x4480, 0x4680}, "6 - 20 20 22 24 26 24 28", "~rw");
  CheckRow({0x4800}, "6 - 12 12 14 16 18 16 20", "~RW");         // NBCD
  CheckRow({0x4200, 0x4240}, "4 - 12 12 14 16 18 16 20", "~W");  // CLR
  CheckRow({0x4280}, "8 - 20 20 22 24 26 24 28", "~w");
  CheckRow({0x4AC0}, "4 - 18 18 20 22 24 22 26", "~RW");                   // TAS
  CheckRow({0x40C0}, "6 - 12 12 14 16 18 16 20", "~W");                    // MOVE from SR
  CheckRow({0x44C0, 0x46C0}, "12 - 16 16 18 20 22 20 24 20 22 16", "~R");  // MOVE to CCR, SR
  CheckRow({0x50C0}, "6 * 12 12 14 16 18 16 20", "~W");                    // ST
  CheckRow({0x51C0, 0x57C0}, "4 * 12 12 14 16 18 16 20", "~W");            // SF, SEQ
  CheckRow({0x56C0}, "6/4 * 12 12 14 16 18 16 20", "~W");                  // SNE
  CheckRow({0x4A00, 0x4A40}, "4 - 4R4 4R4 8R4/10 8R4 12R4/14 8R4 12R4");   // TST
  CheckRow({0x4A80}, "4 - 4r8 4r8 8r8/14 8r8 12r8/18 8r8 12r8");
}

TEST_F(CpuTiming, ControlModes) {
  CheckRow({0x41C0}, "- - 4 - - 8 16 8 12 8 12", "~");       // LEA
  CheckRow({0x4840}, "* - 12 - - 16 20 16 20 16 20", "~w");  // PEA
  CheckRow({0x4E80}, "- - 16 - - 18 22 18 20 18 22", "~w");  // JSR
  CheckRow({0x4EC0}, "- - 8 - - 10 14 10 12 10 14", "~");    // JMP
  // MOVEM of two registers.
  CheckRow({0x4880}, "* - ~W4W12/8 - ~4W4W8/8 ~W4W16/12 ~W4W18/14 ~W4W16/12 ~W4W20/16");
  CheckRow({0x48C0}, "* - ~w8w16/8 - ~8w8w8/8 ~w8w20/12 ~w8w22/14 ~w8w20/12 ~w8w24/16");
  CheckRow({0x4C80},
           "- - ~R4R16/12 ~R4R16/12 - ~R4R20/16 ~R4R22/18 ~R4R20/16 ~R4R24/20 "
           "~R4R20/16 ~R4R22/18");
  CheckRow({0x4CC0},
           "- - ~r8r20/12 ~r8r20/12 - ~r8r24/16 ~r8r26/18 ~r8r24/16 ~r8r28/20 "
           "~r8r24/16 ~r8r26/18");
}

TEST_F(CpuTiming, InstructionsWithoutModes) {
  const struct {
    Words opcodes;
    const char* timing;
    uint32_t dataRegisters = 2;
    int ccr = 0;
  } cases[] = {
      {{0x7001, 0x4E71, 0x4E76, 0x4840, 0x4880, 0x48C0, 0x4E60, 0x4E68}, "~4"},
      {{0x9101, 0x9141, 0xD101, 0xD141}, "~4"},  // SUBX, ADDX
      {{0x9181, 0xD181}, "~8"},
      {{0x8101, 0xC101, 0xC141, 0xC149, 0xC189}, "~6"},  // SBCD, ABCD, EXG
      {{0x8109, 0xC109, 0x9109, 0x9149, 0xD109, 0xD149}, "~RRW18"},
      {{0x9189, 0xD189}, "~rrw30"},
      {{0xB109, 0xB149}, "~RR12"},  // CMPM
      {{0xB189}, "~rr20"},
      {{0xB101, 0xB141}, "4"},  // EOR
      {{0xB181}, "8"},
      {{0x0108}, "~RR16"},  // MOVEP
      {{0x0148}, "~RRRR24"},
      {{0x0188}, "~WW16"},
      {{0x01C8}, "~WWWW24"},
      {{0xE200, 0xE348}, "~8"},  // shifts by 1, by 8, by a register
      {{0xE090}, "~24"},
      {{0xE368, 0xE230}, "~132/6", 63},
      {{0xE3A8}, "~8", 64},
      {{0xC0C1, 0xC1C1}, "~38", 0},  // MULU, MULS
      {{0xC0C1}, "~70", 0xFFFF},
      {{0xC1C1}, "~40", 0xFFFF},
      {{0xC1C1}, "~70", 0x5555},
      {{0xC1C1}, "~68", 0xAAAA},
      {{0x6000, 0x6002, 0x6600, 0x6602, 0x51C8, 0x57C8}, "~10"},  // taken branches
      {{0x6702}, "~8"},
      {{0x6700, 0x50C8, 0x56C8}, "~12"},
      {{0x51C8}, "~14", 0},
      {{0x6100, 0x6102}, "~w18"},  // BSR
      {{0x4E50}, "~w16"},          // LINK
      {{0x4E58}, "~r12"},          // UNLK
      {{0x4E75}, "~r16"},          // RTS
      {{0x4E77}, "~Rr20"},         // RTR
      {{0x4E73}, "Rr20"},          // RTE
      {{0x4E72}, "4"},             // STOP
      {{0x4E70}, "~132"},          // RESET
      {{0x4E4F, 0x4AFC, 0x4AFB, 0xA000, 0xFFFF}, "~rwW34"},
      {{0x4E76}, "~rwW38", 0, kSrOverflow},
      {{0x80C1, 0x81C1}, "~rwW38", 0},  // division by zero
      {{0x4181}, "~rwW40", 0xFFFF},     // CHK
      {{0x41A1}, "~RrwW46", 0xFFFF},
  };
  for (const auto& c : cases) {
    for (const uint16_t opcode : c.opcodes) Check({opcode}, c.timing, c.dataRegisters, c.ccr);
  }
}

// The divide loop takes 4 cycles for a quotient bit of 0, 2 for a 1, and nothing for a 1 that the
// remainder's shift carries out; DIVS also pays for the signs, and both stop early on an overflow.
TEST_F(CpuTiming, DivisionsTakeTheTimeOfTheirLoop) {
  constexpr uint16_t kDivu = 0x80C1, kDivs = 0x81C1;  // D1,D0
  const struct {
    uint16_t opcode;
    uint32_t dividend;
    uint16_t divisor;
    int cycles;
  } cases[] = {
      {kDivu, 0x10000, 1, 10},  // the high word is not below the divisor
      {kDivu, 0xFFFF, 0xFFFF, 136},
      {kDivu, 0, 1, 136},
      {kDivu, 0xFFFEFFFF, 0xFFFF, 76},  // every shift carries
      {kDivu, 100000, 7, 118},
      {kDivs, 0x10000, 1, 16},
      {kDivs, 0xFFFF0000, 1, 18},
      {kDivs, 0x80000000, 0xFFFF, 18},
      {kDivs, 0x8000, 1, 148},  // a quotient past 0x7FFF overflows only after the loop
      {kDivs, 7, 2, 148},
      {kDivs, 7, 0xFFFE, 150},
      {kDivs, 0xFFFFFFF9, 0xFFFE, 152},
      {kDivs, 0xFFFFFFF9, 2, 154},
      {kDivs, 0xFFFFFFFF, 2, 156},
      {kDivs, 0x7FFF0000, 0x8000, 122},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text_Format("%04X: %X / %X", c.opcode, c.dividend, c.divisor));
    Start({c.opcode});
    g_cpu.d(0) = c.dividend;
    g_cpu.d(1) = c.divisor;
    EXPECT_EQ(Step(), (c.cycles + 3) & ~3);
    EXPECT_EQ(cpu::g_lastInstrCycles, c.cycles);
  }
}

TEST_F(CpuTiming, ATakenShortBranchUsesTheCyclesThatRoundingWasted) {
  constexpr uint16_t kBneShort = 0x6602;
  const struct {
    Words program;
    int32_t second;
  } cases[] = {
      {{0xC141, kBneShort}, 8},       // after EXG, 6
      {{0xC0C1, 0x6702}, 8},          // after MULU by 0, 38 (BEQ, for MULU sets Z)
      {{kNop, kBneShort}, 12},        // after 4
      {{0x56C0, kBneShort}, 12},      // after SNE, which takes 6 but counts 4
      {{0x6002, 0, kBneShort}, 8},    // after BRA, 10
      {{0xC141, 0x6002}, 12},         // BRA itself gains nothing,
      {{0xC141, 0x6600, 0x0002}, 12}  // nor does a word branch
  };
  for (const auto& c : cases) {
    Start(c.program);
    Step();
    EXPECT_EQ(Step(), c.second) << testing::PrintToString(c.program);
  }
}

// An instruction charged after its accesses still makes them one after another: a device's wait
// states delay the accesses that follow, and these find the mark that the first one left.
TEST_F(CpuTiming, WaitStatesDelayTheLaterAccessesOfARoundedInstruction) {
  const struct {
    Words program;
    const char* accesses;
    const char* marks;
    int32_t cycles;
  } cases[] = {
      {{0x0050, 0x0001}, "R0 W4", "01", 16 + 2 * 4},              // ori.w #1,(a0)
      {{0x0108, 0x0000}, "R0 R4", "01", 16 + 2 * 4},              // movep.w 0(a0),d0
      {{0x01C8, 0x0000}, "W0 W4 W8 W12", "0111", 24 + 4 * 4},     // movep.l d0,0(a0)
      {{0x4890, 0x0007}, "W0 W8 W16", "011", 8 + 3 * 4 + 3 * 4},  // movem.w d0-d2,(a0)
  };
  std::string marks;
  onAccess = [&] {
    marks += g_ioAccessMark ? '1' : '0';
    Cpu_AddWaitStates(4);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accesses);
    Start(c.program);
    g_cpu.a(0) = kProgram;
    marks.clear();
    EXPECT_EQ(Step(), c.cycles);
    EXPECT_EQ(accessTimes, c.accesses);
    EXPECT_EQ(marks, c.marks);
  }
}

TEST_F(CpuTiming, EachLineHasItsNumberOfUnassignedOpcodes) {
  std::array<int, 16> unassigned{};
  for (int opcode = 0; opcode <= 0xFFFF; ++opcode) {
    if (!Cpu_IsInstruction(opcode)) ++unassigned[opcode >> 12];
  }
  EXPECT_THAT(unassigned, testing::ElementsAre(1108, 1446, 558, 558, 2139, 512, 0, 2048, 840, 328,
                                               4096, 328, 648, 328, 688, 4096));
}

}  // namespace
