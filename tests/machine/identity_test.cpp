// What a system finds when it asks which machine it runs on and how much memory it has.

#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "cpu/cpu_core.h"
#include "support/guest.h"

namespace {

// Stands in the expected logs where a probe of the machine gave no value.
constexpr uint32_t kFaulted = 0xFFFFFFFF;
// This lies above 0x400000, where the largest fitted RAM ends.
constexpr uint32_t kNowhere = 0x500000;

std::vector<uint32_t> Results(size_t count) {
  std::vector<uint32_t> results;
  for (size_t i = 0; i < count; ++i) results.push_back(PeekLong(kGuestResults + 4 * i));
  return results;
}

TEST(Identity, TheStfAndTheSteAnswerAsThemselves) {
  // Each row lists the ten longs that the guest logs first. The two machines part at the second,
  // the fourth and the last three of them.
  const struct {
    uint32_t machine;
    std::vector<uint32_t> logged;
  } cases[] = {
      {kMachineStf,
       {0, 0xFF, 0, 0x0777, kFaulted, kFaulted, kFaulted, kFaulted, kFaulted, kFaulted}},
      {kMachineSte, {0, 0x42, 0, 0x0FFF, kFaulted, kFaulted, kFaulted, 0, 0xFFFF, 0xFFFF}},
  };
  for (const auto& [machine, logged] : cases) {
    SCOPED_TRACE(machine);
    Guest guest("identify", machine);
    guest.RunUntilDone();
    std::vector<uint32_t> expected = logged;
    expected.insert(expected.end(), {kNowhere, kNowhere});  // the access address and the PC
    EXPECT_EQ(Results(expected.size()), expected);
  }
}

TEST(Identity, ABusErrorHandlerInNoMemoryLosesTheProgram) {
  Guest guest("identify");
  // The guest takes the address of its bus error handler from here, so its first fault sends the
  // CPU to 0x500100.
  PokeLong(kGuestArguments, kNowhere + 0x100);
  uint32_t result = kCpuSliceDone;
  // Stops at the first frame that ends in another way. The limit of ten keeps a machine that never
  // gives up from hanging the test.
  for (int frame = 0; frame < 10 && result == kCpuSliceDone; ++frame) result = Machine_RunFrame();
  EXPECT_EQ(result, kCpuLostProgram);
  EXPECT_EQ(g_cpu.pc, kNowhere + 0x100);
}

class RamTest : public testing::TestWithParam<std::tuple<uint32_t, uint32_t>> {
 protected:
  // The size is a global that outlives the test, so later tests in this process would otherwise
  // inherit it.
  ~RamTest() override { g_ramSizeIndex = kDefaultRamSizeIndex; }

  static constexpr uint32_t kDefaultRamSizeIndex = 2;
};

// Until a program writes the memory controller, the RAM that is fitted is all where it seems.
TEST_P(RamTest, AProgramThatLeavesTheControllerAloneHasAllOfItsRam) {
  const auto [machine, ramIndex] = GetParam();
  // Set before the guest is built, so that the machine starts with this size.
  g_ramSizeIndex = ramIndex;
  Guest guest("ram_walk", machine);
  guest.RunUntilDone();
  // Index 1, for example, expects 0x05 and 0x80000 << 1 = 0x100000, which is 1 MB.
  EXPECT_EQ(Results(2), (std::vector<uint32_t>{std::array{0x04u, 0x05u, 0x08u, 0x0Au}[ramIndex],
                                               0x80000u << ramIndex}));
}

INSTANTIATE_TEST_SUITE_P(EachMachineAndRamSize, RamTest,
                         testing::Combine(testing::Values(kMachineStf, kMachineSte),
                                          testing::Range(0u, 4u)));

}  // namespace
