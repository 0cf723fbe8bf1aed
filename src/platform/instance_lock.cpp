#include "platform/instance_lock.h"

#include <sys/file.h>

#include <cerrno>

#include "platform/user_folders.h"

InstanceLock::InstanceLock() {
  const std::filesystem::path folder = UserFolders_Runtime();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);

  // The file is never removed: two later starts could then each lock a different one.
  // "e" keeps the lock from passing to a program that this one starts.
  file_.reset(std::fopen((folder / "orvel.lock").c_str(), "a+e"));
  heldByAnother_ =
      file_ && flock(fileno(file_.get()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}
