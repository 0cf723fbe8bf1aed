/*
 * Appends and reads back bytes through one backing, chosen while nothing is stored yet: a
 * temporary file, or memory if none is wanted or can be opened.
 */
#include "floppy/entry_store.h"

#include <algorithm>
#include <cstdio>

bool EntryStore::Append(std::span<const uint8_t> bytes) {
  // Not before the first byte: most entries are only ever listed.
  if (size_ == 0 && wantsFile_) file_.reset(std::tmpfile());

  if (!file_) {
    memory_.insert(memory_.end(), bytes.begin(), bytes.end());
  } else if (std::fseek(file_.get(), size_, SEEK_SET) != 0 ||
             std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    return false;
  }
  // Grows only after a full write, so size() never counts bytes that failed.
  size_ += bytes.size();
  return true;
}

bool EntryStore::Read(uint32_t position, std::span<uint8_t> buffer) const {
  if (file_) return File_ReadAt(file_, position, buffer);
  std::copy_n(memory_.begin() + position, buffer.size(), buffer.begin());
  return true;
}
