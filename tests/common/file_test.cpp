/*
 * Checks which files can be read, how much of them, and the words given for a failure. The tests
 * use relative names inside a ScratchFolder, so it has to be made before the first file.
 */
#include "common/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "support/files.h"

namespace {

TEST(File, ReadsUpToTheLimit) {
  const ScratchFolder folder;
  WriteFile("three", Bytes{1, 2, 3});
  EXPECT_EQ(File_Read("three", 2), (Bytes{1, 2}));
  EXPECT_EQ(File_Read("three", 9), (Bytes{1, 2, 3}));
}

TEST(File, RefusesWhatIsNotARegularFile) {
  const ScratchFolder folder;
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  // Neither of these may hang the test: a plain open of a pipe blocks until a writer comes, and
  // /dev/zero has no end.
  for (const char* path : {"missing", "pipe", ".", "/dev/zero"}) {
    EXPECT_FALSE(File_Read(path, 16)) << path;
  }
}

TEST(File, SaysWhyAFileCannotBeReadInTheSystemsWords) {
  const ScratchFolder folder;
  WriteFile("three", Bytes{1, 2, 3});
  WriteFile("empty", Bytes{});
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  // An empty reason means that the file can be read, which holds for an empty file too.
  const std::pair<const char*, const char*> cases[] = {
      {"three", ""},
      {"empty", ""},
      {"missing", "No such file or directory"},
      {".", "Is a directory"},
      {"three/inside", "Not a directory"},
      {"pipe", "Not a regular file"},
  };
  for (const auto& [path, reason] : cases) EXPECT_EQ(File_WhyUnreadable(path), reason) << path;
}

TEST(File, SaysAFullDiskPlainly) {
  EXPECT_EQ(File_WriteFailure(ENOSPC), "The disk is full");
  // A used-up quota reads the same as a full disk.
  EXPECT_EQ(File_WriteFailure(EDQUOT), "The disk is full");
  EXPECT_EQ(File_WriteFailure(EACCES), "Permission denied");
}

}  // namespace
