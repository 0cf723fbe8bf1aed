#include "common/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  for (const char* path : {"missing", "pipe", ".", "/dev/zero"}) {
    EXPECT_FALSE(File_Read(path, 16)) << path;
  }
}

}  // namespace
