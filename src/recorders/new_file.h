// The files that the recorders write: never in the place of another, and whole or not at all.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/file.h"

// Whether anything at all has this name, even something unreadable or a broken link.
bool NewFile_IsNameTaken(const std::string& path);

// The first of <stem>000<extension>, <stem>001<extension> and so on that is not taken.
std::string NewFile_FirstFreeName(const std::string& stem, const char* extension);

// Creates the file with these contents; false, and nothing left of it, if that fails.
bool NewFile_Save(const std::string& path, std::span<const uint8_t> bytes);

// A file being written. Unless it is committed, it is removed again.
class NewFile {
 public:
  explicit NewFile(std::string path);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // False once anything has gone wrong; what is written after that is ignored.
  bool IsOpen() const { return file_ != nullptr; }

  void Write(std::span<const std::byte> bytes);
  void Rewind();

  // Closes the file; true if all of it was written.
  bool Commit();

 private:
  void Discard();

  std::string path_;
  File file_;
};
