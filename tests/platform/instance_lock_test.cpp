/*
 * Checks which folder InstanceLock takes from the environment, that a second lock there sees the
 * first, and that a killed process leaves nothing held. Environment variables outlive a test
 * within one process, so each test sets or clears those it relies on.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "support/files.h"

namespace {

TEST(InstanceLock, RefusesASecondHolderOfTheSameFolderOnly) {
  const ScratchFolder folder;
  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("XDG_CONFIG_HOME");
  // Each variable takes precedence over the one before it.
  std::vector<InstanceLock> locks;
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
    std::filesystem::create_directory(variable);
    setenv(variable, (folder.path() / variable).c_str(), 1);
    // The vector keeps the earlier locks alive, so a free lock here shows that the folder has
    // changed and not that the former one was let go.
    EXPECT_FALSE(locks.emplace_back().HeldByAnother()) << variable;
    EXPECT_TRUE(InstanceLock().HeldByAnother()) << variable;
  }
}

TEST(InstanceLock, DiesWithItsProcess) {
  const ScratchFolder folder;
  setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  const auto dieHoldingTheLock = [] {
    const InstanceLock lock;
    std::raise(SIGKILL);
  };
  // EXPECT_EXIT runs the call in a child process, so the kill does not end the test program.
  EXPECT_EXIT(dieHoldingTheLock(), testing::KilledBySignal(SIGKILL), "");
  EXPECT_FALSE(InstanceLock().HeldByAnother());
}

TEST(InstanceLock, APlaceThatCannotBeWrittenStopsNobody) {
  unsetenv("XDG_RUNTIME_DIR");
  // /dev/null is not a directory, so nothing can be created beneath it.
  setenv("XDG_CONFIG_HOME", "/dev/null", 1);
  EXPECT_FALSE(InstanceLock().HeldByAnother());
}

}  // namespace
