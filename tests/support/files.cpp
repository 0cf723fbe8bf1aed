/*
 * Gives tests a scratch folder, whole-file access and shell commands. Relative paths and commands
 * work in the scratch folder while it is the current one.
 */
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/file.h"

ScratchFolder::ScratchFolder() : previous_(std::filesystem::current_path()) {
  std::string name = std::filesystem::temp_directory_path() / "orvel-test-XXXXXX";
  // mkdtemp writes the real name over the X's, in place.
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
  path_ = name;
  std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Leaves the folder before removing it. The error codes keep the destructor from throwing.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

Bytes ReadFile(const std::filesystem::path& path) {
  const std::optional<Bytes> bytes = File_Read(path, SIZE_MAX);
  EXPECT_TRUE(bytes) << "cannot read " << path;
  return bytes.value_or(Bytes{});
}

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  const File file(std::fopen(path.c_str(), "wb"));
  ASSERT_TRUE(file) << "cannot create " << path;
  // Opening has already made the file empty, and fwrite would return 0 for no bytes and fail the
  // check below.
  if (bytes.empty()) return;
  ASSERT_EQ(std::fwrite(bytes.data(), bytes.size(), 1, file.get()), 1u) << "cannot write " << path;
}

std::string RunCommand(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start " + command);
  std::string output;
  // An int tells the byte 0xFF from EOF.
  for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}
