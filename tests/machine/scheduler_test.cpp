/*
 * Checks at which cycles the scheduler raises interrupts and how long it lets the CPU run in
 * between. A test sets up the chips through register writes, then either plays a whole frame with
 * RunFrame, which notes the cycle of each interrupt, or jumps to one cycle with TakeMfpRequest,
 * which gives the vector on offer. Both clear g_cpu.interrupts, since no CPU runs that would take
 * the requests. Timers, pending bits and the frame count carry over from step to step, so the
 * order of steps within a test matters.
 */
#include "machine/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "cpu/cpu_core.h"
#include "floppy/dma.h"
#include "hardware/mfp.h"
#include "hardware/shifter.h"
#include "hardware/timing.h"
#include "support/guest.h"

namespace {

using Times = std::vector<int32_t>;

constexpr uint32_t kImra = 0xFFFA13, kImrb = 0xFFFA15, kIsra = 0xFFFA0F, kVr = 0xFFFA17;
constexpr uint32_t kTacr = 0xFFFA19, kTbcr = 0xFFFA1B, kTcdcr = 0xFFFA1D;
constexpr uint32_t kTadr = 0xFFFA1F, kTbdr = 0xFFFA21, kTcdr = 0xFFFA23;

// The test plays the CPU: it moves the time on and takes the requests.
class SchedulerTest : public testing::Test {
 protected:
  SchedulerTest() {
    // Leaves the CPU's interrupt mask at 0, so that every level gets through.
    g_cpu.sr = kSrSupervisor;
    // The vector base is 0x40 with bit 3 clear, which makes the MFP end its interrupts by itself.
    Write({{kVr, 0x40}, {kImra, 0xFF}, {kImrb, 0xFF}});
  }

  static void Write(std::initializer_list<std::pair<uint32_t, uint8_t>> writes) {
    for (const auto& [address, data] : writes) Cpu_DebugWriteByte(address, data);
  }

  // When each source interrupted.
  static std::map<FrameEvent, Times> RunFrame() {
    std::map<FrameEvent, Times> interrupts;
    for (int32_t budget = Sched_Step(); budget != kFrameEnded; budget = Sched_Step()) {
      // kInterruptRaised is 0, so adding it to the time below moves nothing, and the next step can
      // raise another interrupt at the same cycle.
      if (budget == kInterruptRaised) interrupts[g_nextEventId].push_back(g_cpu.frameCycle);
      g_cpu.interrupts = {};
      g_cpu.frameCycle += budget;
    }
    return interrupts;
  }

  // Serves all that is due, and gives the vector of the MFP's request, or 0.
  static int TakeMfpRequest(int32_t cycle) {
    g_cpu.frameCycle = cycle;
    while (Sched_Step() == kInterruptRaised) {
    }
    // Level 6 is the MFP's. The other levels' requests are dropped along with it.
    return std::exchange(g_cpu.interrupts, {})[6];
  }

  // Timers A and C, both due at cycle 3329.
  static void StartTwoTimers() { Write({{kTadr, 255}, {kTcdr, 255}, {kTacr, 1}, {kTcdcr, 0x10}}); }

  Guest guest_{"idle"};
};

TEST_F(SchedulerTest, BlanksAndLineEndsFallAtTheirCycles) {
  // Marks, over a cycle of 33, which line ends come four cycles late.
  constexpr std::string_view kLate = "....x.x..x.x.x..x.x.x..x.x.x..x.x";
  const auto jitter = [&](int n) { return kLate[n % 33] == 'x' ? 4 : 0; };
  // Timer B counts line ends, and a count of 1 makes it interrupt at each of them.
  Write({{kTbdr, 1}, {kTbcr, 8}});

  for (int frame = 330; frame < 400; ++frame) {
    Times hbls;
    Times lineEnds;
    for (int k = 0; k < 313; ++k) hbls.push_back(16 + 512 * k);
    for (int k = 63; k < 263; ++k) {
      lineEnds.push_back(432 + 512 * k + (frame == 330 ? 0 : jitter(frame - 1)) +
                         jitter(frame - k));
    }
    const std::map<FrameEvent, Times> expected = {
        {FrameEvent::Vbl, {80}}, {FrameEvent::Hbl, hbls}, {FrameEvent::TimerB, lineEnds}};
    ASSERT_EQ(RunFrame(), expected) << frame;
  }

  // An open bottom border adds 50 lines to the usual 200.
  g_bottomBorderOpen = true;
  EXPECT_EQ(RunFrame()[FrameEvent::TimerB].size(), 250u);
}

TEST_F(SchedulerTest, TimerKeepsItsPeriodAcrossFrames) {
  // A count of 192 with a divider of 64 makes a period of 40106 cycles, and each interrupt falls
  // on the next multiple of 4. The fourth is due at 160424, which is cycle 168 of the next frame
  // of 160256 cycles.
  Write({{kTcdr, 192}, {kTcdcr, 0x50}});
  EXPECT_EQ(RunFrame()[FrameEvent::TimerC], (Times{40108, 80212, 120320}));
  EXPECT_EQ(RunFrame()[FrameEvent::TimerC], (Times{168, 40276, 80380, 120488}));
}

TEST_F(SchedulerTest, BudgetRunsToTheNextEventThatMatters) {
  struct Case {
    int32_t cycle, result;
    FrameEvent source;
  };
  // The rows build on each other. At cycle 11 the HBL at 16 is 5 cycles off, and budgets are whole
  // steps of 4, hence 8. The first step at 16 raises the HBL, and the second looks ahead to the
  // VBL at 80.
  for (const Case& c : std::vector<Case>{{11, 8, FrameEvent::Hbl},
                                         {15, 4, FrameEvent::Hbl},
                                         {16, 0, FrameEvent::Hbl},
                                         {16, 64, FrameEvent::Vbl},
                                         {80, 0, FrameEvent::Vbl},
                                         {80, 352, FrameEvent::TimerB},
                                         {432, 96, FrameEvent::Hbl},
                                         {528, 420, FrameEvent::TimerB},  // the HBL is still posted
                                         {kCyclesPerFrame + 12, -1, FrameEvent::None}}) {
    g_cpu.frameCycle = c.cycle;
    EXPECT_EQ(Sched_Step(), c.result) << c.cycle;
    EXPECT_EQ(g_nextEventId, c.source) << c.cycle;
  }
  // The 12 cycles run past the end belong to the new frame.
  EXPECT_EQ(g_cpu.frameCycle, 12);
}

TEST_F(SchedulerTest, BudgetFollowsEveryChangeToATimer) {
  struct Case {
    uint32_t address;
    uint8_t data;
    int32_t budget;
  };
  Write({{kTadr, 10}, {kTcdr, 20}});
  // Serves the HBL and the VBL that are due by cycle 100, so that the budgets below count from
  // there to a timer.
  TakeMfpRequest(100);
  // A data write waits for the count under way, and moves nothing.
  for (const Case& c :
       std::vector<Case>{{kTcdcr, 0x10, 264}, {kTacr, 1, 132}, {kTcdr, 5, 132}, {kTcdcr, 0, 132}}) {
    Write({{c.address, c.data}});
    EXPECT_EQ(Sched_Step(), c.budget);
  }
  // The reset stops timer A, and the nearest event is then the line end at 432, 332 cycles on.
  g_cpu.resetHandler();
  EXPECT_EQ(Sched_Step(), 332);
}

TEST_F(SchedulerTest, SecondChannelWaitsUntilTheFirstIsOutOfService) {
  // Bit 3 keeps a channel in service until the program clears its bit.
  Write({{kVr, 0x48}});
  StartTwoTimers();
  // 0x4D is the base 0x40 plus channel 13, timer A. Timer C is channel 5 and has to wait, since a
  // lower channel cannot interrupt a higher one in service.
  EXPECT_EQ(TakeMfpRequest(3332), 0x4D);
  EXPECT_EQ(TakeMfpRequest(3336), 0);
  EXPECT_EQ(g_mfpRegs.pending, ChannelBit(MfpChannel::TimerC));

  // Ends timer A's service, which lets the pending timer C through.
  Write({{kIsra, 0}});
  EXPECT_EQ(TakeMfpRequest(3340), 0x45);
  EXPECT_EQ(g_mfpRegs.pending, 0);
  // Timer A runs out again at 6658, while timer C is still in service.
  EXPECT_EQ(TakeMfpRequest(6660), 0x4D) << "a higher channel gets past one in service";
}

TEST_F(SchedulerTest, MaskedChannelIsLatchedButCpuMaskSevenLosesIt) {
  Write({{kImra, 0}, {kImrb, 0}});
  StartTwoTimers();
  // The timers run out at 3329 with both masks closed, and at CPU level 7 nothing is left pending.
  g_cpu.sr |= kSrInterruptMask;
  EXPECT_EQ(TakeMfpRequest(3332), 0);
  EXPECT_EQ(g_mfpRegs.pending, 0);

  g_cpu.sr = kSrSupervisor;
  // By now both have run out a second time. The MFP's mask holds them back but they stay pending,
  // so opening it delivers them in order of priority.
  EXPECT_EQ(TakeMfpRequest(6660), 0);
  Write({{kImra, 0xFF}, {kImrb, 0xFF}});
  EXPECT_EQ(TakeMfpRequest(6664), 0x4D);
  EXPECT_EQ(TakeMfpRequest(6668), 0x45);
  EXPECT_EQ(g_mfpRegs.inService, 0);
}

TEST_F(SchedulerTest, FloodOfDmaIsCutOffUntilTheNextFrame) {
  g_dmaAddress = 0x1000;
  g_dmaSectorCount = 0xFFFF;
  // Tells whether a transfer took place: it overwrites the 1 with a zero.
  const auto transfer = [] {
    PokeWord(0x1000, 1);
    Dma_StoreHardDiskSectors();
    return PeekWord(0x1000) == 0;
  };
  for (int i = 0; i < 100; ++i) transfer();
  EXPECT_FALSE(transfer());
  RunFrame();
  EXPECT_TRUE(transfer());
}

TEST_F(SchedulerTest, WritesOfAFrameThatIsNotDrawnOrMixedStillTakeEffect) {
  // Without the hook a frame is neither drawn nor mixed, yet the register writes made during it
  // must count later.
  const auto hook = std::exchange(g_frameEndHook, nullptr);
  guest_.RunFrames(1);
  // Sets a tone period of 256 on channel A and opens only its tone in the mixer; the next writes
  // set full volume.
  Write({{0xFF8240, 0x07}, {0xFF8800, 1}, {0xFF8802, 1}, {0xFF8800, 7}, {0xFF8802, 0x3E}});
  Write({{0xFF8800, 8}, {0xFF8802, 15}});
  guest_.RunFrames(1);

  g_frameEndHook = hook;
  guest_.RunFrames(1);
  EXPECT_EQ(guest_.frame().Row(0)[0], 0xE01C);  // 0x707: the byte went to both halves
  EXPECT_GT(std::ranges::max(guest_.samples()), 1000);
}

}  // namespace
