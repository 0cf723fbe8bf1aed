// Runs single-instruction test cases against the 68000 and names those that fail.
// Usage: cpu_vectors DIR
//
// DIR holds a file GROUP.txt for each group of cases, and masks.txt, whose lines "GROUP MASK" say
// which bits of SR are defined. A case is one line of hexadecimal numbers: the state before the
// instruction, then the state after it. A state is
//   d0..d7 a0..a6 usp ssp sr pc N (address byte)*N
// DIR/cycles, where there is one, holds more groups whose cases end with one more number: the
// 68000's cycle count for the instruction on a bus without wait states. Its groups take their
// masks from DIR/masks.txt.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/text.h"
#include "cpu/cpu_core.h"
#include "cpu/guarded_memory.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array kFieldNames = {"d0", "d1", "d2", "d3", "d4", "d5",  "d6",  "d7", "a0", "a1",
                                    "a2", "a3", "a4", "a5", "a6", "usp", "ssp", "sr", "pc"};
enum Field { kUsp = 15, kSsp, kSr, kPc };
using Fields = std::array<uint32_t, kFieldNames.size()>;

constexpr uint32_t kRamSize = kAddressMask + 1;
constexpr uint32_t kLongestInstruction = 10;  // bytes

struct State {
  Fields fields{};
  std::map<uint32_t, uint32_t> bytes;
};

std::istream& operator>>(std::istream& in, State& state) {
  in >> std::hex;
  for (uint32_t& field : state.fields) in >> field;
  uint32_t count = 0;
  in >> count;
  for (uint32_t address = 0; count > 0 && in >> address; --count) {
    in >> state.bytes[address & kAddressMask];
  }
  return in;
}

// A 68000 with RAM at every address.
class FlatMachine {
 public:
  FlatMachine() {
    g_cpu.supervisor = {fetch_.data(), read_.data(), read_.data(), write_.data(), write_.data()};
    g_cpu.user = g_cpu.supervisor;
    g_cpu.resetHandler = [] {};
    Cpu_BuildOpcodeTable();
  }

  // What differs from the expected state after one instruction; empty if nothing does.
  std::string Run(const State& before, const State& after, uint32_t srMask) {
    Load(before);
    Cpu_Execute(1);

    std::string differences;
    const Fields actual = ReadFields();
    for (size_t i = 0; i < actual.size(); ++i) {
      const uint32_t mask = i == kSr ? srMask : UINT32_MAX;
      if (((actual[i] ^ after.fields[i]) & mask) == 0) continue;
      differences += Text_Format(" %s is %x, not %x;", kFieldNames[i], actual[i], after.fields[i]);
    }
    for (const auto& [address, expected] : after.bytes) {
      const auto byte = LoadSwapped<uint8_t>(ram_.data(), address);
      if (byte == expected) continue;
      differences += Text_Format(" byte %x is %x, not %x;", address, byte, expected);
    }
    return differences;
  }

  // The ST's CPU rounds each instruction up to a multiple of 4 cycles from what is left of the
  // budget, so the cycles used from budgets of 1 to 4 are the count rounded up to each remainder
  // of 4: the smallest of them is the count itself.
  std::string CheckCycles(const State& before, int expected) {
    int cycles = INT_MAX;
    for (int32_t budget = 1; budget <= 4; ++budget) {
      Load(before);
      Cpu_Execute(budget);
      cycles = std::min(cycles, g_cpu.frameCycle);
    }
    if (cycles == expected) return "";
    return Text_Format(" takes %d cycles, not %d;", cycles, expected);
  }

 private:
  static uint32_t& StackPointer(Field which) {
    const bool isActive = (which == kSsp) == ((g_cpu.sr & kSrSupervisor) != 0);
    return isActive ? g_cpu.a(7) : g_cpu.otherStackPointer;
  }

  void Load(const State& state) {
    Cpu_Reset();
    g_cpu.interrupts = {};
    g_cpu.frameCycle = 0;
    g_cpu.sr = state.fields[kSr];
    g_cpu.pc = state.fields[kPc];
    std::copy_n(state.fields.begin(), kUsp, g_cpu.registers.begin());
    for (const Field which : {kUsp, kSsp}) StackPointer(which) = state.fields[which];
    for (const auto& [address, byte] : state.bytes) {
      for (uint32_t at = address; at < ram_.size(); at += kRamSize) {
        StoreSwapped<uint8_t>(ram_.data(), at, byte);
      }
    }
  }

  static Fields ReadFields() {
    Fields fields{};
    std::copy_n(g_cpu.registers.begin(), kUsp, fields.begin());
    for (const Field which : {kUsp, kSsp}) fields[which] = StackPointer(which);
    fields[kSr] = g_cpu.sr;
    fields[kPc] = g_cpu.pc;
    return fields;
  }

  // The CPU fetches straight on past the last address, so the first bytes appear again there.
  GuardedMemory ram_{kRamSize + kLongestInstruction};
  std::array<FetchRegion, 2> fetch_{FetchRegion(0, kAddressMask, ram_.data())};
  std::array<ReadRegion, 2> read_{ReadRegion(0, kAddressMask, ram_.data())};
  std::array<WriteRegion, 2> write_{WriteRegion(0, kAddressMask, ram_.data())};
};

struct Tally {
  int passed = 0;
  int failed = 0;

  void Count(bool passes) { ++(passes ? passed : failed); }
};

struct Tallies {
  Tally all;
  Tally timed;  // those of them with a cycle count
};

uint32_t SrMaskOf(const fs::path& masksFile, const fs::path& group) {
  std::ifstream masks(masksFile);
  std::string name;
  for (uint32_t mask = 0; masks >> name >> std::hex >> mask;) {
    if (name == group.stem()) return mask;
  }
  return UINT16_MAX;
}

// One case, as "" when it passes, or what is wrong with it.
std::string RunCase(FlatMachine& machine, const std::string& line, uint32_t srMask, bool timed) {
  std::istringstream numbers(line);
  State before;
  State after;
  int cycles = 0;
  if (!(numbers >> before >> after) || (timed && !(numbers >> cycles))) return " unreadable case";
  std::string problem = machine.Run(before, after, srMask);
  if (timed) problem += machine.CheckCycles(before, cycles);
  return problem;
}

// A timed group is named with its folder.
void RunGroup(FlatMachine& machine, const fs::path& group, const fs::path& masks, bool timed,
              Tallies& tallies) {
  const uint32_t srMask = SrMaskOf(masks, group);
  const fs::path name =
      timed ? group.parent_path().filename() / group.filename() : group.filename();
  std::ifstream file(group);
  int lineNumber = 0;
  for (std::string line; std::getline(file, line);) {
    ++lineNumber;
    if (line.empty()) continue;
    const std::string problem = RunCase(machine, line, srMask, timed);
    tallies.all.Count(problem.empty());
    if (timed) tallies.timed.Count(problem.empty());
    if (problem.empty()) continue;
    std::printf("%s:%d:%s\n", name.c_str(), lineNumber, problem.c_str());
  }
}

std::vector<fs::path> FindGroups(const fs::path& folder) {
  std::vector<fs::path> groups;
  std::error_code error;
  for (const fs::path& path : fs::directory_iterator(folder, error)) {
    if (path.extension() == ".txt" && path.stem() != "masks") groups.push_back(path);
  }
  std::ranges::sort(groups);
  return groups;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cpu_vectors DIR\n", stderr);
    return EXIT_FAILURE;
  }
  const fs::path folder = argv[1];
  const fs::path masks = folder / "masks.txt";
  const fs::path timedFolder = folder / "cycles";
  FlatMachine machine;
  Tallies tallies;
  for (const fs::path& group : FindGroups(folder)) RunGroup(machine, group, masks, false, tallies);
  for (const fs::path& group : FindGroups(timedFolder)) {
    RunGroup(machine, group, masks, true, tallies);
  }

  const Tally& all = tallies.all;
  if (all.passed + all.failed == 0) std::fprintf(stderr, "no cases in %s\n", argv[1]);
  // The closing line counts every case; the timed ones are counted on the line before it.
  if (fs::is_directory(timedFolder)) {
    std::printf("cycles: %d passed, %d failed\n", tallies.timed.passed, tallies.timed.failed);
  }
  std::printf("%d passed, %d failed\n", all.passed, all.failed);
  return all.passed > 0 && all.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
