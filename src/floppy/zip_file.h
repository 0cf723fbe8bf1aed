// Reads the entries of a ZIP archive as if each were a file, walking the local headers from the
// start; an entry written as a stream takes its sizes from the central directory. Any other file
// opens as one unnamed entry, so callers need no second way to read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct ZipFile;
struct ZipFileDeleter {
  void operator()(ZipFile* zip) const;
};
using ZipHandle = std::unique_ptr<ZipFile, ZipFileDeleter>;

// An entry that is larger, packed or unpacked, cannot be read; nor can one that is encrypted or
// neither stored nor deflated. Such an entry still has its name, and the walk goes on past it.
inline constexpr uint32_t kMaxZipEntrySize = 8 << 20;

// Opens the file at its first entry; null if it cannot be opened.
ZipHandle Zip_Open(const std::filesystem::path& path);

// Empty for a plain file, and past the last entry.
const std::string& Zip_EntryName(const ZipFile& zip);

// Why the current entry is refused before a byte of it is read: its size comes first, whatever
// else may be wrong with it.
enum class ZipRefusal { None, TooLarge, Encrypted };
ZipRefusal Zip_EntryRefusal(const ZipFile& zip);

// Moves on; false unless an entry with a name follows.
bool Zip_NextEntry(ZipFile& zip);

// Fills `buffer`, or as much of it as the entry has left. Gives the bytes read, 0 on an error.
size_t Zip_Read(ZipFile& zip, std::span<uint8_t> buffer);

enum class SeekOrigin { Start, Current, End };

// False, with the position unchanged, for a place outside the entry or an unreadable entry.
bool Zip_Seek(ZipFile& zip, int64_t offset, SeekOrigin origin);

// -1 for an unreadable entry.
int64_t Zip_Tell(const ZipFile& zip);

// Goes through the whole entry; true if all of it is there and has the CRC-32 of its header.
// A plain file always passes.
bool Zip_VerifyEntry(ZipFile& zip);

// False if the entry is unreadable, or is deflated and was not read to a clean end with the right
// CRC-32. A caller who does not care just lets the handle go.
bool Zip_Close(ZipHandle zip);
