// A frame must not wait on the host's heap: it runs fifty times a second for hours.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "cpu/cpu_core.h"
#include "status/profile_timer.h"
#include "status/screen_messages.h"
#include "support/guest.h"

namespace {

int g_allocations = 0;

}  // namespace

// Counts every allocation of the test program. Delete is replaced too, so that a sanitizer sees
// malloc and free in pairs; kept out of line, so that the compiler does not take them for a
// mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t /*size*/) noexcept {
  std::free(block);
}

namespace {

struct Workload {
  const char* guest;
  uint32_t machineType;
};

class FrameAllocationTest : public testing::TestWithParam<Workload> {};

TEST_P(FrameAllocationTest, AFrameAllocatesNothing) {
  constexpr int kWarmUpFrames = 5;
  constexpr int kCountedFrames = 20;
  Guest guest(GetParam().guest, GetParam().machineType);
  for (const int slot : {kFloppyMessageSlot, kProfileMessageSlot}) {  // as start-up takes them
    g_screenMessages.Remove(slot);
    g_screenMessages.Add("", kNoExpiry, false);
  }
  guest.RunFrames(kWarmUpFrames);

  const int before = g_allocations;
  for (int frame = 0; frame < kCountedFrames; ++frame) {
    ASSERT_EQ(Machine_RunFrame(), kCpuSliceDone);
    Profile_UpdateLine();  // what the window adds to the frame end
    g_screenMessages.DrawAll(guest.frame());
  }
  EXPECT_EQ(g_allocations, before);
  EXPECT_FALSE(g_screenMessages.Text(kProfileMessageSlot).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Guests, FrameAllocationTest,
    testing::Values(Workload{"raster", kMachineStf}, Workload{"overscan", kMachineSte},
                    Workload{"dma_sound", kMachineSte}, Workload{"timers", kMachineStf}),
    [](const testing::TestParamInfo<Workload>& test) { return std::string(test.param.guest); });

}  // namespace
