// Lap timers that tell what share of a frame an activity takes, and the line that shows them.
#pragma once

#include <cstdint>

// A lap runs from one Start to the next; the activity, from Start to Stop.
class ProfileTimer {
 public:
  void Start(uint32_t now = ReadTimeStamp());
  void Stop(uint32_t now = ReadTimeStamp());

  // The latest activity, against the length of the lap before it.
  float Percent() const { return percent_; }

 private:
  static uint32_t ReadTimeStamp();

  uint32_t lapTicks_ = 0;
  uint32_t lapStart_ = 0;
  float percent_ = 0;
};

extern ProfileTimer g_profileGraphics;
extern ProfileTimer g_profileSound;
extern ProfileTimer g_profileTotal;

// Puts the three shares, and what they leave to the CPU, into the profile line's message slot.
void Profile_UpdateLine();
