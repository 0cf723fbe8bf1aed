// Keeps what has been unpacked of an archive's entry, so that reads can go back and forth without
// decoding anything twice. A small entry stays in memory; a large one goes to a temporary file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/file.h"

class EntryStore {
 public:
  explicit EntryStore(uint32_t entrySize) : wantsFile_(entrySize >= kLargeEntry) {}

  uint32_t size() const { return size_; }

  bool Append(std::span<const uint8_t> bytes);

  // The range must lie within size().
  bool Read(uint32_t position, std::span<uint8_t> buffer) const;

 private:
  static constexpr uint32_t kLargeEntry = 0x40000;

  bool wantsFile_;
  uint32_t size_ = 0;
  File file_;
  std::vector<uint8_t> memory_;  // used when there is no file
};
