/*
 * Finds the central directory by searching back from the end of the archive, loads it whole, and
 * looks up an entry's sizes and CRC-32 in those bytes. Loading and lookup are separate steps, so
 * one loaded directory serves many lookups without touching the archive again.
 */
#include "floppy/zip_directory.h"

#include <algorithm>

#include "common/byte_order.h"

namespace {

// The record that ends the archive, followed only by the archive's comment.
constexpr uint32_t kEndSignature = 0x06054B50;  // "PK", 5, 6
constexpr int64_t kEndSize = 22;
constexpr int64_t kMaxCommentSize = 0xFFFF;

constexpr uint32_t kEntrySignature = 0x02014B50;  // "PK", 1, 2
constexpr size_t kEntrySize = 46;

struct Place {
  int64_t offset;
  int64_t size;
};

// The end record is looked for from the archive's end back, past a comment of any length.
std::optional<Place> FindDirectory(const File& archive, int64_t archiveSize) {
  std::vector<uint8_t> tail(std::min(archiveSize, kEndSize + kMaxCommentSize));
  const int64_t tailOffset = archiveSize - std::ssize(tail);
  if (!File_ReadAt(archive, tailOffset, tail)) return std::nullopt;
  // A file shorter than the end record makes the start negative, so the loop is skipped and
  // nothing is found.
  for (int64_t at = std::ssize(tail) - kEndSize; at >= 0; --at) {
    if (ReadLe32(tail, at) != kEndSignature) continue;
    const Place directory = {ReadLe32(tail, at + 16), ReadLe32(tail, at + 12)};
    // The directory has to end at or before the end record, which also keeps the size that
    // ZipDirectory_Read allocates within the archive's own. The sum is 64-bit, so two 32-bit
    // values cannot overflow it.
    if (directory.offset + directory.size > tailOffset + at) return std::nullopt;
    return directory;
  }
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> ZipDirectory_Read(const File& archive, int64_t archiveSize) {
  const std::optional<Place> place = FindDirectory(archive, archiveSize);
  if (!place) return {};
  std::vector<uint8_t> directory(place->size);
  if (!File_ReadAt(archive, place->offset, directory)) return {};
  return directory;
}

std::optional<ZipEntrySizes> ZipDirectory_Find(std::span<const uint8_t> directory,
                                               int64_t headerOffset) {
  for (size_t at = 0; at + kEntrySize <= directory.size();) {
    if (ReadLe32(directory, at) != kEntrySignature) break;
    if (ReadLe32(directory, at + 42) == headerOffset) {
      return ZipEntrySizes{.crc = ReadLe32(directory, at + 16),
                           .packedSize = ReadLe32(directory, at + 20),
                           .size = ReadLe32(directory, at + 24)};
    }
    // A record is 46 fixed bytes, then its name, extra field and comment: with lengths 11, 0 and 0
    // the next one starts 57 bytes on.
    at += kEntrySize + ReadLe16(directory, at + 28) + ReadLe16(directory, at + 30) +
          ReadLe16(directory, at + 32);
  }
  return std::nullopt;
}
