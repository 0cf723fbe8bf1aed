// No guest may crash or freeze the host. The sanitizers are the main judge here; for a longer run,
// set ORVEL_RANDOM_FRAMES, and ORVEL_RANDOM_SEED for other guests.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "cpu/cpu_core.h"
#include "support/guest.h"

namespace {

// Restart hands both numbers to the guest, which picks its accesses from them. Varying bits of
// 0x0F at 0xFF8200 cover 0xFF8200 to 0xFF820F, and 0 leaves the address fixed.
struct Target {
  uint32_t address;
  uint32_t varyingBits;
};

constexpr std::array<Target, 16> kTargets = {{
    {0xFF8000, 0x7FFF},
    {0xFF8200, 0x0F},
    {0xFF8200, 0x7F},
    {0xFF820A, 0},
    {0xFF8260, 0},
    {0xFF8600, 0x0F},
    {0xFF8604, 0x02},
    {0xFF8800, 0x03},
    {0xFF8900, 0x3F},
    {0xFF8A00, 0x3F},
    {0xFFFA00, 0x3F},
    {0xFFFA18, 0x0F},
    {0xFFFA06, 0x0F},
    {0xFFFC00, 0x07},
    {0x001000, 0xFFFF},
    {0x3F8000, 0xFFFF},
}};

// Only the machine starts over; the chips keep whatever a reset leaves them.
void Restart(std::mt19937& random) {
  // The reset must come first, since a cold one clears the RAM that holds the arguments.
  Emu_Reset(/*cold=*/true);
  // The low bit is set so that this number is never 0.
  PokeLong(kGuestArguments, random() | 1);
  // Gives 0, 1, 3, 7, 15 or 31: a mask of up to five low bits.
  PokeLong(kGuestArguments + 4, (1 << random() % 6) - 1);
  // Fills eight slots of eight bytes each. The same target may be drawn more than once.
  for (uint32_t at = kGuestArguments + 8; at < kGuestArguments + 72; at += 8) {
    const Target& target = kTargets[random() % kTargets.size()];
    PokeLong(at, target.address);
    PokeLong(at + 4, target.varyingBits);
  }
}

// A variable that is set but holds no number counts as 0, not as the default.
int EnvironmentNumber(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : otherwise;
}

class RandomIoTest : public testing::TestWithParam<uint32_t> {};

TEST_P(RandomIoTest, HostSurvives) {
  const int frames = EnvironmentNumber("ORVEL_RANDOM_FRAMES", 2000);
  Guest guest("random_io", GetParam());
  // The seed depends only on the parameter and the environment, so a failing run can be repeated.
  std::mt19937 random(GetParam() + EnvironmentNumber("ORVEL_RANDOM_SEED", 0));
  std::chrono::duration<double> slowest{};
  int busyFrames = 0;

  bool busy = false;
  for (int frame = 0; frame < frames; ++frame) {
    // A guest that stopped is replaced at once, and a busy one after at most eight frames. The
    // first frame restarts too, as busy starts out false.
    if (!busy || frame % 8 == 0) Restart(random);
    guest.input().SetKey(random(), random() % 2);
    guest.input().MoveMouse(random(), random(), random() % 4);

    // Read after a possible restart, which clears the guest's count of accesses.
    const uint32_t accesses = PeekLong(kGuestResults);
    const auto start = std::chrono::steady_clock::now();
    const bool ranOn = Machine_RunFrame() == kCpuSliceDone;
    // The type is spelled out because the clock's own duration differs from a double of seconds,
    // and std::max cannot deduce one type from two.
    slowest = std::max<decltype(slowest)>(slowest, std::chrono::steady_clock::now() - start);
    // A frame that ran its full slice counts only if the guest also made accesses in it.
    busy = ranOn && PeekLong(kGuestResults) != accesses;
    busyFrames += busy;
  }
  EXPECT_GT(busyFrames, frames / 2) << "the guest was dead for most of the run";
  std::printf("%d busy frames; the slowest took %.3f s\n", busyFrames, slowest.count());
}

INSTANTIATE_TEST_SUITE_P(BothMachines, RandomIoTest, testing::Values(kMachineStf, kMachineSte));

}  // namespace
