/*
 * Measures laps as differences of 32-bit time stamps; Stop turns each into a percentage, and
 * Profile_UpdateLine prints those of the three global timers.
 */
#include "status/profile_timer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "status/screen_messages.h"

ProfileTimer g_profileGraphics;
ProfileTimer g_profileSound;
ProfileTimer g_profileTotal;

void ProfileTimer::Start(uint32_t now) {
  // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 0x20 ticks.
  lapTicks_ = now - lapStart_;
  lapStart_ = now;
}

void ProfileTimer::Stop(uint32_t now) {
  const double elapsed = now - lapStart_;
  // 250 ticks in after a lap of 1000 give 25; a lap of 0 ticks cannot be divided by.
  percent_ = lapTicks_ != 0 ? elapsed * 100 / lapTicks_ : elapsed;
}

uint32_t ProfileTimer::ReadTimeStamp() {
  return std::chrono::steady_clock::now().time_since_epoch().count();
}

void Profile_UpdateLine() {
  const double total = g_profileTotal.Percent();
  const double graphics = g_profileGraphics.Percent();
  const double sound = g_profileSound.Percent();

  // Not Text_Format: this runs every frame, and a frame allocates nothing.
  std::array<char, 128> line{};
  // Only T is capped; C comes from the uncapped total.
  std::snprintf(line.data(), line.size(), "T:%2.2f C:%2.2f G:%2.2f S:%2.2f", std::min(total, 99.99),
                total - (sound + graphics), graphics, sound);
  g_screenMessages.SetText(kProfileMessageSlot, line.data());
}
