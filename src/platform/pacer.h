// Keeps a steady beat by sleeping, for where the host has no beat of its own to wait for.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

class Pacer {
 public:
  // Returns one period after the beat before. A caller that was a little late catches up; one that
  // was held up for long does not race to.
  void Wait(std::chrono::nanoseconds period) {
    beat_ = std::max(beat_ + period, Clock::now() - kMostToCatchUp);
    std::this_thread::sleep_until(beat_);
  }

  // The next period counts from now.
  void Restart() { beat_ = Clock::now(); }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kMostToCatchUp{80};

  Clock::time_point beat_ = Clock::now();
};
