/*
 * Runs ProfileTimer on made-up clock values and checks its percentages and the line composed from
 * the global timers.
 */
#include "status/profile_timer.h"

#include <gtest/gtest.h>

#include "status/screen_messages.h"

namespace {

// The second Start closes the lap that the first one opened, and Stop closes the activity: 250 in
// a lap of 1000 is 25 percent.
void RunLap(ProfileTimer& timer, uint32_t start, uint32_t lap, uint32_t activity) {
  timer.Start(start);
  timer.Start(start + lap);
  timer.Stop(start + lap + activity);
}

TEST(ProfileTimer, MeasuresAcrossTheWrapOfTheClock) {
  ProfileTimer timer;
  // The first start lies 256 before the wrap, so the lap crosses it; the second lies 1024 before,
  // so only the activity does.
  for (const uint32_t start : {0xFFFFFF00u, 0xFFFFFC00u}) {
    RunLap(timer, start, 1000, 250);
    EXPECT_FLOAT_EQ(timer.Percent(), 25);
  }
  RunLap(timer, 7, 0, 3);
  EXPECT_FLOAT_EQ(timer.Percent(), 3) << "an empty lap must not be divided by";
}

TEST(ProfileTimer, LineCapsTheTotalButNotTheCpuShare) {
  g_screenMessages.Add("", kNoExpiry, false);
  g_screenMessages.Add("", kNoExpiry, false);
  RunLap(g_profileTotal, 0, 1000, 1205);
  RunLap(g_profileGraphics, 0, 1000, 100);
  RunLap(g_profileSound, 0, 1000, 50);
  Profile_UpdateLine();
  // The total is 120.5 percent and shown as 99.99, but the CPU share comes from the uncapped
  // value: 120.5 - 10 - 5 = 105.5.
  EXPECT_EQ(g_screenMessages.Text(kProfileMessageSlot), "T:99.99 C:105.50 G:10.00 S:5.00");
}

}  // namespace
