// Keys or buttons on their way to a reader that only samples their state. The desktop delivers its
// events once a frame, so a quick press and its release often come together; the queue plays them
// back one change to a reading.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/input_device.h"

class ButtonQueue {
 public:
  // The guest reads 16 times a frame, and many programs look at the result once a frame.
  static constexpr int kShortestState = 16;
  static constexpr size_t kCapacity = 1024;

  void Change(uint8_t button, bool down);

  // Takes the next change, unless its button has not had its state for kShortestState readings.
  const HostKeys& Read();

  // Forgets the changes that wait: the next reading is the true state.
  void CatchUp();

  const HostKeys& held() const { return held_; }
  const HostKeys& lastRead() const { return read_; }

 private:
  void TakeChange();

  HostKeys held_;
  HostKeys read_;
  std::deque<uint8_t> changes_;
  int64_t readings_ = 0;
  std::array<int64_t, 256> steadyUntil_{};
};
