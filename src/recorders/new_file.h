// The files that the recorders write: never in the place of another, and whole or not at all.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/file.h"

// Whether anything at all has this name, even something unreadable or a broken link.
bool NewFile_IsNameTaken(const std::string& path);

// The first of <folder>/<stem>_000.<extension>, _001 and so on that is not taken.
std::string NewFile_FirstFreeName(const char* folder, const char* stem, const char* extension);

// The line that tells why a file was not made, given the errno value of the call that failed:
// "The disk is full: shot/Orvel_000.gif cannot be created."
std::string NewFile_CannotCreateText(const std::string& path, int error);

// A file being written. Unless it is committed, it is removed again.
class NewFile {
 public:
  explicit NewFile(std::string path);  // fails if the name is taken
  ~NewFile() { Discard(); }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // False once anything has failed. Whatever is put after that is ignored, so a writer need not
  // check as it goes.
  bool IsOpen() const { return file_ != nullptr; }

  // The errno value of the first call that failed, or 0.
  int error() const { return error_; }

  void Put(std::span<const std::byte> bytes);
  void PutBytes(std::span<const uint8_t> bytes) { Put(std::as_bytes(bytes)); }
  void PutText(std::string_view text) { Put(std::as_bytes(std::span(text))); }
  void PutByte(uint8_t value);
  void PutLe16(uint16_t value);
  void PutLe32(uint32_t value);
  void PutBe16(uint16_t value);
  void PutBe32(uint32_t value);
  void Rewind();

  // Closes the file; true if all of it was written.
  bool Commit();

 private:
  void Fail();
  void Discard();

  std::string path_;
  File file_;
  int error_ = 0;
};
