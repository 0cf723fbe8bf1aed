// Register writes whose effect depends on the beam or on the sample position wait here, with their
// cycle time, until the frame's picture or sound is made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct TimedEvent {
  int32_t time;    // cycle time
  uint32_t code;   // what happened; each queue has its own codes
  uint32_t value;  // the data written
};

// The time of the record that follows the last one: later than any frame, and far from overflow.
inline constexpr int32_t kNeverDue = 0x3FFFFFFF;

template <size_t kCapacity>
class TimedQueue {
 public:
  // A full queue drops the record; each queue has more room than the bus can fill in a frame.
  void Append(int32_t time, uint32_t code, uint32_t value) {
    if (size_ < kCapacity) events_[size_++] = {time, code, value};
  }

  void Clear() { size_ = 0; }
  int32_t LastTime() const { return size_ == 0 ? 0 : events_[size_ - 1].time; }
  std::span<const TimedEvent> Events() const { return {events_.data(), size_}; }

  // The records with one at kNeverDue after them, so that a replay need only compare times.
  const TimedEvent* Terminated() {
    events_[size_] = {kNeverDue, 0, 0};
    return events_.data();
  }

 private:
  size_t size_ = 0;
  std::array<TimedEvent, kCapacity + 1> events_{};
};
