/*
 * Holds one current entry at a time and reads it by position. Zip_ReadLocalHeader replaces that
 * entry and works out where its data and the next header lie. Plain and stored entries are read
 * straight from the archive; for a deflated one, Zip_InflateTo feeds pieces to the inflater, whose
 * callback appends to the entry's store and updates its running CRC-32, and the read is then
 * served from the store. Seeking therefore just moves the position, and going back never decodes
 * anything twice.
 */
#include "floppy/zip_file.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "common/byte_order.h"
#include "common/file.h"
#include "floppy/crc32.h"
#include "floppy/entry_store.h"
#include "floppy/inflate.h"
#include "floppy/zip_directory.h"

namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034B50;  // "PK", 3, 4
constexpr size_t kLocalHeaderSize = 30;
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagDataDescriptor = 0x0008;  // the sizes and CRC-32 follow the data

// What follows the data of an entry with that flag: an optional signature, the CRC-32 and the
// sizes.
constexpr uint32_t kDataDescriptorSignature = 0x08074B50;  // "PK", 7, 8
constexpr int64_t kDataDescriptorSize = 12;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint32_t kPieceSize = 8192;

struct LocalHeader {
  explicit LocalHeader(std::span<const uint8_t, kLocalHeaderSize> bytes)
      : signature(ReadLe32(bytes, 0)),
        flags(ReadLe16(bytes, 6)),
        method(ReadLe16(bytes, 8)),
        crc(ReadLe32(bytes, 14)),
        packedSize(ReadLe32(bytes, 18)),
        size(ReadLe32(bytes, 22)),
        nameLength(ReadLe16(bytes, 26)),
        extraLength(ReadLe16(bytes, 28)) {}

  // The limit itself is allowed: 8388608 bytes pass, one more does not.
  bool IsTooLarge() const { return std::max(packedSize, size) > kMaxZipEntrySize; }
  bool IsEncrypted() const { return flags & kFlagEncrypted; }

  bool IsSupported() const {
    return !IsEncrypted() && (method == kMethodStored || method == kMethodDeflated) &&
           !IsTooLarge();
  }

  uint32_t signature;
  uint16_t flags;
  uint16_t method;
  uint32_t crc;
  uint32_t packedSize;
  uint32_t size;
  uint16_t nameLength;
  uint16_t extraLength;
};

enum class EntryKind { Unreadable, PlainFile, Stored, Deflated };

struct Entry {
  EntryKind kind = EntryKind::Unreadable;
  std::string name;
  int64_t dataOffset = 0;  // in the archive
  int64_t nextHeader = 0;
  int64_t packedSize = 0;
  int64_t size = 0;
  uint32_t expectedCrc = 0;
  ZipRefusal refusal = ZipRefusal::None;
  // Counted in unpacked bytes. Zip_Read and Zip_Seek keep it between 0 and `size`, which lets them
  // subtract the two without going negative.
  int64_t position = 0;

  // A deflated entry is decoded only as far as it has been read.
  InflaterHandle inflater{};
  EntryStore output{0};
  // Packed bytes fed to the inflater so far, counted from `dataOffset`.
  int64_t consumed = 0;
  // Kept in its uninverted form between updates; it is inverted just for the comparison with
  // `expectedCrc`.
  uint32_t runningCrc = kCrc32Start;
};

}  // namespace

struct ZipFile {
  File archive;
  int64_t archiveSize = 0;
  Entry entry;
  std::optional<std::vector<uint8_t>> directory;  // read when a streamed entry first needs it
};

namespace {

bool Zip_InflateOutput(Entry& entry, std::span<const uint8_t> bytes) {
  // Output beyond the stated size fails the stream, so the store never has to take more than the
  // size it was made for.
  if (std::ssize(bytes) > entry.size - entry.output.size()) return false;
  entry.runningCrc = Crc32_Update(entry.runningCrc, bytes);
  return entry.output.Append(bytes);
}

void Zip_BeginOutput(Entry& entry, bool deflated) {
  entry.kind = deflated ? EntryKind::Deflated : EntryKind::Stored;
  if (!deflated) return;
  entry.output = EntryStore(entry.size);
  // The callback keeps a reference to the entry, so the entry must not change its address while
  // the inflater lives. It doesn't: the ZipFile stays on the heap behind its handle, and a new
  // entry is assigned into the same object.
  entry.inflater = Inflater_Create(
      [&entry](std::span<const uint8_t> bytes) { return Zip_InflateOutput(entry, bytes); });
}

// An entry written as a stream has its sizes in the central directory, and a descriptor after its
// data. False if the directory does not know the entry.
bool TakeSizesFromDirectory(ZipFile& zip, int64_t offset, LocalHeader& header) {
  // An empty result is kept as well, so an archive without a readable directory is not searched
  // again for the next streamed entry.
  if (!zip.directory) zip.directory = ZipDirectory_Read(zip.archive, zip.archiveSize);
  const std::optional<ZipEntrySizes> sizes = ZipDirectory_Find(*zip.directory, offset);
  if (!sizes) return false;
  header.crc = sizes->crc;
  header.packedSize = sizes->packedSize;
  header.size = sizes->size;
  return true;
}

// Gives 12 or, with the signature, 16. A failed read counts as no signature.
int64_t DataDescriptorSize(const ZipFile& zip, int64_t offset) {
  std::array<uint8_t, 4> signature{};
  const bool hasSignature = File_ReadAt(zip.archive, offset, signature) &&
                            ReadLe32(signature, 0) == kDataDescriptorSignature;
  return kDataDescriptorSize + (hasSignature ? std::ssize(signature) : 0);
}

// Replaces the current entry; false, leaving an unreadable one, if there is no header at `offset`.
bool Zip_ReadLocalHeader(ZipFile& zip, int64_t offset) {
  Entry& entry = zip.entry;
  entry = Entry{};
  entry.dataOffset = entry.nextHeader = offset;  // so that a further step fails here too

  std::array<uint8_t, kLocalHeaderSize> bytes{};
  if (!File_ReadAt(zip.archive, offset, bytes)) return false;
  LocalHeader header(bytes);
  if (header.signature != kLocalHeaderSignature) return false;

  // For a header at 0 with a name of 8 bytes, no extra field and 1000 packed bytes, the data
  // starts at 38 and the next header is at 1038, or at 1054 after a descriptor with a signature.
  entry.dataOffset += kLocalHeaderSize + header.nameLength + header.extraLength;
  const bool streamed = header.flags & kFlagDataDescriptor;
  // This comes before the sizes are copied, as it overwrites those in `header`. If the directory
  // does not know the entry, the entry stays unreadable and its size is not judged.
  const bool sized = !streamed || TakeSizesFromDirectory(zip, offset, header);
  entry.packedSize = header.packedSize;
  entry.size = header.size;
  entry.expectedCrc = header.crc;
  if (header.IsEncrypted()) entry.refusal = ZipRefusal::Encrypted;
  if (sized && header.IsTooLarge()) entry.refusal = ZipRefusal::TooLarge;
  entry.nextHeader = entry.dataOffset + entry.packedSize;
  if (streamed && sized) entry.nextHeader += DataDescriptorSize(zip, entry.nextHeader);

  std::vector<uint8_t> name(header.nameLength);
  // The name ends at its first zero byte. If it cannot be read it stays empty, which Zip_NextEntry
  // takes as the end of the walk.
  if (File_ReadAt(zip.archive, offset + kLocalHeaderSize, name)) {
    entry.name.assign(name.begin(), std::ranges::find(name, 0));
    // The entry's size must be set by now, since the store is created from it.
    if (sized && header.IsSupported()) Zip_BeginOutput(entry, header.method == kMethodDeflated);
  }
  return true;
}

bool FeedNextPiece(ZipFile& zip) {
  Entry& entry = zip.entry;
  std::array<uint8_t, kPieceSize> buffer;
  const auto piece =
      std::span(buffer).first(std::min<int64_t>(kPieceSize, entry.packedSize - entry.consumed));
  // Running out of packed bytes is a failure too. It ends the loop in Zip_InflateTo when a stream
  // gives less output than its stated size.
  if (piece.empty() || !File_ReadAt(zip.archive, entry.dataOffset + entry.consumed, piece)) {
    return false;
  }
  if (!Inflater_Feed(*entry.inflater, piece)) return false;
  entry.consumed += std::ssize(piece);
  return true;
}

// Makes sure that the first `end` bytes have been decoded. The read that wants the last byte takes
// in the rest of the stream too, whose closing code may lie in a further piece.
bool Zip_InflateTo(ZipFile& zip, int64_t end) {
  const Entry& entry = zip.entry;
  // Each turn consumes at least one packed byte or returns, so the loop ends. An empty entry still
  // has its stream decoded, because `end` and the size are both 0.
  while (entry.output.size() < end || (end == entry.size && entry.consumed < entry.packedSize)) {
    if (!FeedNextPiece(zip)) return false;
  }
  return true;
}

bool Zip_ReadAt(ZipFile& zip, int64_t position, std::span<uint8_t> buffer) {
  const Entry& entry = zip.entry;
  if (entry.kind != EntryKind::Deflated) {
    // For a plain file `dataOffset` is 0, so positions are offsets in the file itself.
    return File_ReadAt(zip.archive, entry.dataOffset + position, buffer);
  }
  return Zip_InflateTo(zip, position + std::ssize(buffer)) && entry.output.Read(position, buffer);
}

bool VerifyStored(ZipFile& zip) {
  // The whole entry is held in memory, which kMaxZipEntrySize bounds: a larger entry never becomes
  // Stored.
  std::vector<uint8_t> bytes(zip.entry.size);
  return Zip_ReadAt(zip, 0, bytes) && ~Crc32_Update(kCrc32Start, bytes) == zip.entry.expectedCrc;
}

bool DecodedCrcMatches(const Entry& entry) { return ~entry.runningCrc == entry.expectedCrc; }

}  // namespace

// Defined here because deleting needs the complete ZipFile, which the header just declares.
void ZipFileDeleter::operator()(ZipFile* zip) const { std::default_delete<ZipFile>()(zip); }

ZipHandle Zip_Open(const std::filesystem::path& path) {
  ZipHandle zip(new ZipFile{File_OpenForReading(path), 0, {}, {}});
  std::error_code error;
  zip->archiveSize = std::filesystem::file_size(path, error);
  if (!zip->archive || error) return nullptr;

  // No local header at the start means a plain file. Its next header is put at the end of the
  // file, where no header can be read, so Zip_NextEntry gives false.
  if (!Zip_ReadLocalHeader(*zip, 0)) {
    zip->entry.kind = EntryKind::PlainFile;
    zip->entry.size = zip->entry.packedSize = zip->entry.nextHeader = zip->archiveSize;
  }
  return zip;
}

const std::string& Zip_EntryName(const ZipFile& zip) { return zip.entry.name; }

ZipRefusal Zip_EntryRefusal(const ZipFile& zip) { return zip.entry.refusal; }

bool Zip_NextEntry(ZipFile& zip) {
  // The result can be ignored: a failed read leaves a fresh entry with an empty name, which the
  // next line tests.
  Zip_ReadLocalHeader(zip, zip.entry.nextHeader);
  return !zip.entry.name.empty();
}

size_t Zip_Read(ZipFile& zip, std::span<uint8_t> buffer) {
  Entry& entry = zip.entry;
  if (entry.kind == EntryKind::Unreadable) return 0;
  buffer = buffer.first(std::min<size_t>(buffer.size(), entry.size - entry.position));
  // On failure the position stays where it was, so the same read can be tried again.
  if (buffer.empty() || !Zip_ReadAt(zip, entry.position, buffer)) return 0;
  entry.position += std::ssize(buffer);
  return buffer.size();
}

bool Zip_Seek(ZipFile& zip, int64_t offset, SeekOrigin origin) {
  Entry& entry = zip.entry;
  const int64_t base = origin == SeekOrigin::Start     ? 0
                       : origin == SeekOrigin::Current ? entry.position
                                                       : entry.size;
  // The bounds are tested by subtraction, so that a huge offset cannot overflow a sum. With size
  // 100 and position 40, SeekOrigin::Current takes -40 to 60. The end itself is allowed, and a
  // read there gives 0.
  if (entry.kind == EntryKind::Unreadable || offset < -base || offset > entry.size - base) {
    return false;
  }
  entry.position = base + offset;
  return true;
}

int64_t Zip_Tell(const ZipFile& zip) {
  return zip.entry.kind == EntryKind::Unreadable ? -1 : zip.entry.position;
}

bool Zip_VerifyEntry(ZipFile& zip) {
  switch (zip.entry.kind) {
    case EntryKind::PlainFile: return true;
    case EntryKind::Stored: return VerifyStored(zip);
    case EntryKind::Deflated:
      // The position does not move, and what is decoded here stays in the store for later reads.
      return Zip_InflateTo(zip, zip.entry.size) && DecodedCrcMatches(zip.entry);
    case EntryKind::Unreadable: break;
  }
  return false;
}

bool Zip_Close(ZipHandle zip) {
  Entry& entry = zip->entry;
  if (entry.kind != EntryKind::Deflated) return entry.kind != EntryKind::Unreadable;
  // An entry that was read in part fails here, as its inflater has not seen the last block. The
  // handle came by value, so the archive is released whatever the result.
  return Inflater_Destroy(std::move(entry.inflater)) && DecodedCrcMatches(entry);
}
