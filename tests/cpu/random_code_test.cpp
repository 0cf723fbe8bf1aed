// Random bytes as code. The sanitizers watch the host's side; the test, that time always passes.

#include <random>

#include "cpu/bench.h"

namespace {

class CpuRandomCode : public CpuBench {
 protected:
  uint32_t Below(uint32_t limit) { return random_() % limit; }

  // Often near a region's edge, where the mistakes would be.
  uint32_t RandomAddress() {
    constexpr std::array kEdges = {0u, kRamEnd, kRom, kRom + kRomSize, kDevice, kDevice + 0x100};
    switch (Below(4)) {
      case 0: return random_();
      // From eight bytes below the edge to seven above it, odd addresses included. Below the edge
      // at 0 the sum wraps to the top of the 32-bit range.
      case 1: return kEdges[Below(kEdges.size())] + Below(16) - 8;
      default: return Below(kRamEnd) & ~1;
    }
  }

  void ScrambleMemory() {
    for (uint32_t at = 0x400; at < memory.size(); at += 4) Poke<uint32_t>(at, random_());
    // Handlers lie somewhere in RAM, so an exception usually leads to more random code instead of
    // ending the round.
    for (uint32_t vector = 2; vector < 256; ++vector) Poke<uint32_t>(4 * vector, Below(kRamEnd));
  }

  void ScrambleRegisters() {
    // The mask keeps the status bits that the 68000 defines: trace, supervisor, interrupt mask and
    // the five condition codes.
    Start({}, random_() & 0xA71F);
    for (uint32_t& value : g_cpu.registers) value = RandomAddress();
    g_cpu.pc = RandomAddress();
  }

  void MisbehaveAsADevice() {
    switch (Below(8)) {
      case 0: return Cpu_SignalBusError();
      case 1: return Cpu_ReleaseTimeslice();
      case 2: return Cpu_AddWaitStates(4);
      case 3: Cpu_RaiseInterrupt(Below(8), Below(256)); return;
      default: return;
    }
  }

 private:
  // The fixed seed makes a failure repeatable. Device accesses draw from the same generator, so a
  // change in their number changes all later rounds.
  std::mt19937 random_{68000};
};

TEST_F(CpuRandomCode, NeverLeavesItsMemoryOrHangs) {
  onAccess = [this] { MisbehaveAsADevice(); };
  int64_t cycles = 0;
  for (int round = 0; round < 20000; ++round) {
    if (round % 200 == 0) ScrambleMemory();
    ScrambleRegisters();
    g_cpu.resetHandler = Below(2) ? Cpu_SignalBusError : nullptr;
    for (int slice = 0; slice < 4; ++slice) {
      const int32_t start = g_cpu.frameCycle;
      if (Cpu_Execute(4 + Below(400)) != kCpuSliceDone) break;
      // A finished slice must have moved the clock, or a caller waiting for time to pass would
      // loop forever.
      ASSERT_GT(g_cpu.frameCycle, start);
      Cpu_RaiseInterrupt(Below(16), kAutovector);
    }
    cycles += g_cpu.frameCycle;
  }
  // This is an average of 250 cycles a round, which guards against rounds that end before running
  // much.
  EXPECT_GT(cycles, 5'000'000);
}

}  // namespace
