// The program that runs single-instruction cases.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/files.h"

namespace {

// D0, then SR, the PC and the memory; every other register is 0.
std::string State(const std::string& d0, const std::string& rest) {
  // The sixteen zeros are D1 to D7, A0 to A6 and the two stack pointers. The space at the end lets
  // two states be joined into one case.
  return d0 + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " + rest + " ";
}

TEST(CpuVectors, ReportsEachCaseThatDiffers) {
  // Numbers are hexadecimal. After SR and PC comes the count of bytes, then an address and a value
  // for each: 70 at 400 and 5 at 401.
  const std::string moveq = State("0", "2700 400 2 400 70 401 5");  // moveq #5,d0
  // The second case starts at fffffc and takes its last two bytes from 0 and 1, but the PC it
  // expects is 1000002, not wrapped. In the third the PC matches and goes unmentioned.
  const struct {
    const char* name;
    std::string line;
    const char* output;
  } cases[] = {
      {"V is masked", moveq + State("5", "2702 402 0"), "1 passed, 0 failed\nstatus 0\n"},
      {"move.l #imm,d0 across the end of memory",
       State("0", "2700 fffffc 6 fffffc 20 fffffd 3c fffffe 12 ffffff 34 0 56 1 78") +
           State("12345678", "2700 1000002 0"),
       "1 passed, 0 failed\nstatus 0\n"},
      {"wrong", moveq + State("6", "2701 402 1 401 7"),
       "GROUP.l.txt:1: d0 is 5, not 6; sr is 2700, not 2701; byte 401 is 5, not 7;\n"
       "0 passed, 1 failed\nstatus 1\n"},
      {"cut short", moveq, "GROUP.l.txt:1: unreadable case\n0 passed, 1 failed\nstatus 1\n"},
      {"none", "", "no cases in .\n0 passed, 0 failed\nstatus 1\n"},
  };
  const ScratchFolder folder;
  // Mask fffd leaves out bit 1 of SR, so 2702 matches 2700. The first case passes only if the line
  // for GROUP.l wins over the one for GROUP.
  std::ofstream("masks.txt") << "GROUP ffff\nGROUP.l fffd\n";
  for (const auto& c : cases) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command reads it.
    std::ofstream("GROUP.l.txt") << c.line << '\n';
    EXPECT_EQ(RunCommand("'" ORVEL_CPU_VECTORS "' . 2>&1; echo status $?"), c.output) << c.name;
  }
}

// The cases in cycles/ end with the count, and take their masks from the folder above.
TEST(CpuVectors, ChecksTheCycleCountsInTheCyclesFolder) {
  const std::string moveq = State("0", "2700 400 2 400 70 401 5") + State("5", "2702 402 0");
  const ScratchFolder folder;
  std::ofstream("masks.txt") << "GROUP.l fffd\n";
  std::ofstream("GROUP.l.txt") << moveq << '\n';
  std::filesystem::create_directory("cycles");
  std::ofstream("cycles/GROUP.l.txt") << moveq << "4\n" << moveq << "6\n" << moveq << '\n';
  EXPECT_EQ(RunCommand("'" ORVEL_CPU_VECTORS "' . 2>&1; echo status $?"),
            "cycles/GROUP.l.txt:2: takes 4 cycles, not 6;\n"
            "cycles/GROUP.l.txt:3: unreadable case\n"
            "cycles: 1 passed, 2 failed\n2 passed, 2 failed\nstatus 1\n");
}

}  // namespace
