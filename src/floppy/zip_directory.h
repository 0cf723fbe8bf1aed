// The central directory at the end of a ZIP archive. The reader walks the local headers, and asks
// the directory only about an entry written as a stream, whose local header leaves its sizes out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/file.h"

struct ZipEntrySizes {
  uint32_t crc = 0;
  uint32_t packedSize = 0;
  uint32_t size = 0;
};

// The directory's records, read once for all the entries that need it; empty if the archive has
// no directory that can be read.
std::vector<uint8_t> ZipDirectory_Read(const File& archive, int64_t archiveSize);

// What the directory says of the entry whose local header is at `headerOffset`; nothing if it has
// no such entry.
std::optional<ZipEntrySizes> ZipDirectory_Find(std::span<const uint8_t> directory,
                                               int64_t headerOffset);
