// The central directory at the end of a ZIP archive. The reader walks the local headers, and asks
// the directory only about an entry written as a stream, whose local header leaves its sizes out.
#pragma once

#include <cstdint>
#include <optional>

#include "common/file.h"

struct ZipEntrySizes {
  uint32_t crc = 0;
  uint32_t packedSize = 0;
  uint32_t size = 0;
};

// What the directory says of the entry whose local header is at `headerOffset`; nothing if the
// archive has no readable directory, or the directory has no such entry.
std::optional<ZipEntrySizes> ZipDirectory_Find(const File& archive, int64_t archiveSize,
                                               int64_t headerOffset);
