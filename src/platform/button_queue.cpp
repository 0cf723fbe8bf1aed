/*
 * A change shows in held_ at once and waits in changes_ until Read lets it flip the same button in
 * read_.
 */
#include "platform/button_queue.h"

void ButtonQueue::Change(uint8_t button, bool down) {
  // Dropping repeats makes a button's queued changes alternate, so TakeChange can flip without
  // knowing the direction.
  if (held_[button] == down) return;
  held_[button] = down;
  changes_.push_back(button);
  if (changes_.size() > kCapacity) TakeChange();  // nobody is reading
}

const HostKeys& ButtonQueue::Read() {
  ++readings_;
  if (!changes_.empty() && readings_ >= steadyUntil_[changes_.front()]) TakeChange();
  return read_;
}

void ButtonQueue::CatchUp() {
  changes_.clear();
  read_ = held_;
}

void ButtonQueue::TakeChange() {
  const uint8_t button = changes_.front();
  changes_.pop_front();
  read_.flip(button);
  // A change taken at reading 5 holds back the button's next one until reading 21.
  steadyUntil_[button] = readings_ + kShortestState;
}
