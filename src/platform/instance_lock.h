// Keeps a user to one Orvel at a time. The kernel holds the lock, so it goes with the process
// however that ends.
#pragma once

#include "common/file.h"

class InstanceLock {
 public:
  // Takes the lock, if it is free, for as long as the object lives.
  InstanceLock();

  // False also when no lock file can be made: a read-only home is no reason to refuse to start.
  bool HeldByAnother() const { return heldByAnother_; }

 private:
  File file_;
  bool heldByAnother_ = false;
};
