/*
 * Saves one value through RegKey, reads it back, and checks that odd text, hand-written files,
 * links, failed writes and kills all leave the expected value. Store and Stored each open the file
 * with a key of their own, so what Stored returns has gone through the disk and not through a
 * shared object.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>

#include "support/files.h"
#include "support/full_disk.h"

namespace {

// Why the file could not be written; nothing when it was.
std::string Store(const std::filesystem::path& file, const std::string& text) {
  RegKey key(file);
  key.OpenSubkey("Disks");
  key.SetString("DriveA", text);
  return key.Commit();
}

// The names differ in case from those that Store writes, so these reads also depend on a lookup
// that ignores case.
std::optional<std::string> Stored(const std::filesystem::path& file, size_t maxLength = 511) {
  RegKey key(file);
  key.OpenSubkey("DISKS");
  return key.GetString("drivea", maxLength);
}

TEST(RegKey, AnyPathSurvivesARoundTrip) {
  const ScratchFolder folder;
  std::string everyByte;
  for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
  // Plain "name = value" lines could lose or change these: blanks trimmed, a line break taken as
  // the end, a ; or # as a comment, %41 as an escape. The fourth even imitates a section and value
  // of the names in use.
  const std::string paths[] = {"",      " ",        "  spaces  ", "a\n[Disks]\nDriveA = b",
                               "\"a\"", "; a # b",  "<<<END",     "%41 100%",
                               "tab\t", "Grüße.st", everyByte};
  for (const std::string& path : paths) {
    // The folders do not exist on the first pass, so Commit has to create them.
    ASSERT_EQ("", Store("new/folder/settings.ini", path));
    EXPECT_EQ(Stored("new/folder/settings.ini"), path);
  }
}

TEST(RegKey, ReadsWhatAPersonWrote) {
  const ScratchFolder folder;
  // Lines end in CR LF, and the percent signs must come back as typed: "%.s" is not hexadecimal,
  // "%4" is cut short, and "%00" stays text too.
  std::ofstream("settings.ini") << "; mine\r\n[Disks]\r\nDriveA=/my 100%.st%00%4\r\n";
  EXPECT_EQ(Stored("settings.ini"), "/my 100%.st%00%4");
}

TEST(RegKey, OnlyAWholeNumberOf32BitsIsANumber) {
  const ScratchFolder folder;
  // 7 is the fallback passed to GetDword, so it marks a refused text. 4294967296 is 2^32, one more
  // than fits.
  const std::pair<const char*, uint32_t> cases[] = {
      {"0", 0}, {"4294967295", 0xFFFFFFFF}, {"4294967296", 7}, {"-1", 7}, {"2x", 7}, {"", 7}};
  RegKey key("settings.ini");
  for (const auto& [text, expected] : cases) {
    key.SetString("n", text);
    EXPECT_EQ(key.GetDword("n", 7), expected) << text;
  }
}

TEST(RegKey, AFailedWriteLeavesTheOldFileAndNothingElse) {
  const ScratchFolder folder;
  ASSERT_EQ("", Store("settings.ini", "old"));
  {
    const FullDisk full(8);
    EXPECT_EQ(Store("settings.ini", "new"),
              "File too large");  // as a full disk, with its own words
  }
  EXPECT_EQ(Stored("settings.ini"), "old");
  // A temporary file left by the failed save would show as a second name.
  EXPECT_EQ(RunCommand("ls"), "settings.ini\n");

  WriteFile("orvel", Bytes{});
  EXPECT_EQ(Store("orvel/settings.ini", "new"), "Not a directory");
}

TEST(RegKey, AKillInTheMiddleOfASaveLeavesAWholeFile) {
  const ScratchFolder folder;
  // The two differ in both letter and length, so a mixture or a shortened copy equals neither.
  const std::string versions[] = {std::string(200000, 'a'), std::string(100000, 'b')};
  ASSERT_EQ("", Store("settings.ini", versions[0]));
  std::mt19937 random(1);
  for (int kill = 0; kill < 40; ++kill) {
    const pid_t saver = fork();
    ASSERT_NE(saver, -1);
    if (saver == 0) {
      // The child never leaves this loop, so it cannot run on into the rest of the test; the kill
      // is what ends it.
      for (int i = 0;; ++i) Store("settings.ini", versions[i % 2]);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
    ::kill(saver, SIGKILL);
    // Waits until the child is gone, so nothing writes while the file is read.
    waitpid(saver, nullptr, 0);
    // The default limit of 511 is too small for these texts.
    const std::optional<std::string> stored = Stored("settings.ini", versions[0].size());
    ASSERT_TRUE(stored == versions[0] || stored == versions[1]) << "after kill " << kill;
  }
}

TEST(RegKey, WritesThroughALink) {
  const ScratchFolder folder;
  ASSERT_EQ("", Store("dotfiles/orvel.ini", "old"));
  std::filesystem::create_symlink("dotfiles/orvel.ini", "settings.ini");
  // If the save replaced the link with a new file, the target would still hold "old".
  ASSERT_EQ("", Store("./settings.ini", "new"));
  EXPECT_EQ(Stored("dotfiles/orvel.ini"), "new");
}

}  // namespace
