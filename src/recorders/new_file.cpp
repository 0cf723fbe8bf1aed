/*
 * Picks an unused numbered name and writes a file under it, byte by byte, in either byte order.
 * The writers all end in Put, where a short write leads to Fail, which notes the error, closes the
 * file and deletes it, so that later writes do nothing. Commit ends a good file, and the
 * destructor's Discard deletes one that was never committed.
 */
#include "recorders/new_file.h"

#include <cerrno>
#include <utility>

#include "common/byte_order.h"
#include "common/text.h"

bool NewFile_IsNameTaken(const std::string& path) {
  std::error_code ignored;
  // symlink_status looks at a link itself, not at its target. A lookup that fails counts as free,
  // so the search for a name can end.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string NewFile_FirstFreeName(const char* folder, const char* stem, const char* extension) {
  for (int number = 0;; ++number) {
    std::string path = Text_Format("%s/%s_%03d.%s", folder, stem, number, extension);
    if (!NewFile_IsNameTaken(path)) return path;
  }
}

std::string NewFile_CannotCreateText(const std::string& path, int error) {
  return Text_Format("%s: %s cannot be created.", File_WriteFailure(error).c_str(), path.c_str());
}

// The x mode makes fopen refuse a file that exists, even one made since the name was picked.
NewFile::NewFile(std::string path)
    : path_(std::move(path)), file_(std::fopen(path_.c_str(), "wbx")) {
  if (file_ == nullptr) error_ = errno;
}

void NewFile::Put(std::span<const std::byte> bytes) {
  if (!IsOpen() || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) Fail();
}

void NewFile::PutByte(uint8_t value) { PutBytes({&value, 1}); }

void NewFile::PutLe16(uint16_t value) {
  PutByte(LowByte(value));
  PutByte(HighByte(value));
}

void NewFile::PutLe32(uint32_t value) {
  PutLe16(value & 0xFFFF);
  PutLe16(value >> 16);
}

void NewFile::PutBe16(uint16_t value) {
  PutByte(HighByte(value));
  PutByte(LowByte(value));
}

void NewFile::PutBe32(uint32_t value) {
  PutBe16(value >> 16);
  PutBe16(value & 0xFFFF);
}

void NewFile::Rewind() {
  if (IsOpen() && std::fseek(file_.get(), 0, SEEK_SET) != 0) Fail();
}

bool NewFile::Commit() {
  if (!IsOpen()) return false;
  // A full disk may only show now, when the last of the buffer goes out.
  if (std::fclose(file_.release()) == 0) return true;
  error_ = errno;
  std::remove(path_.c_str());
  return false;
}

// errno is kept before the file is closed and removed, as either may change it.
void NewFile::Fail() {
  error_ = errno != 0 ? errno : EIO;
  Discard();
}

void NewFile::Discard() {
  if (!IsOpen()) return;
  file_.reset();
  std::remove(path_.c_str());
}
