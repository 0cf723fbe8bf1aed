#include "floppy/disk_image.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "common/byte_order.h"
#include "common/text.h"
#include "floppy/msa.h"
#include "floppy/zip_file.h"

std::string g_driveAPath;
std::vector<uint8_t> g_diskImage;
int g_diskTracks = 0;
int g_diskSides = 0;
int g_diskSectorsPerTrack = 0;
uint32_t g_diskLoads = 0;

namespace {

using Header = std::array<uint8_t, kSectorSize>;

constexpr uint16_t kMsaMagic = 0x0E0F;
constexpr uint32_t kMsaHeaderSize = 10;
constexpr uint16_t kDimMagic = 0x4242;  // "BB"
constexpr uint32_t kDimHeaderSize = 32;

// An ST image has no header, and is at most 83 tracks of 11 sectors on two sides.
constexpr uint32_t kMaxStSectors = 1826;
constexpr uint32_t kMaxSingleSidedSectors = 912;

// Drives reach 80 tracks, or a few more.
constexpr int kFewestUsualTracks = 80;
constexpr int kMostUsualTracks = 84;

// Well above any floppy, and all that a header is believed.
constexpr int kMaxSides = 2;
constexpr int kMaxTracks = 256;
constexpr int kMaxSectorsPerTrack = 64;
constexpr uint32_t kMaxImageSize = 4 << 20;

// A packer keeps a track plain when packing would lengthen it, so the records of a sound MSA file
// come to little more than its image; what lies beyond this is never read.
constexpr uint32_t kMaxMsaRecordsSize = 2 * kMaxImageSize;

ZipHandle FindEntry(ZipHandle zip, const std::string& name) {
  if (name.empty()) return nullptr;  // a plain file is an entry without a name
  while (zip && !Text_EqualsIgnoringCase(Zip_EntryName(*zip), name)) {
    if (!Zip_NextEntry(*zip)) return nullptr;
  }
  return zip;
}

// A folder named games.zip is a folder all the same.
bool IsArchive(const std::filesystem::path& path) {
  std::error_code error;
  return Text_EndsWithIgnoringCase(path.native(), ".zip") &&
         std::filesystem::is_regular_file(path, error);
}

ZipHandle File_OpenMaybeZip(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  if (!IsArchive(folder)) return Zip_Open(path);
  return FindEntry(Zip_Open(folder), path.filename());
}

// Whether the path names an entry in a folder of an archive further up.
bool IsInArchiveFolder(const std::filesystem::path& path) {
  const std::filesystem::path archive = Disk_HoldingFile(path);
  if (archive == path || archive == path.parent_path()) return false;
  return FindEntry(Zip_Open(archive), path.lexically_relative(archive).generic_string()) != nullptr;
}

DiskLoadError WhyNotOpened(const std::filesystem::path& path) {
  return IsInArchiveFolder(path) ? DiskLoadError::InArchiveFolder : DiskLoadError::Unreadable;
}

void SetGeometry(DiskImageInfo& info, DiskFormat format, int tracks, int sides, int sectors) {
  info.format = format;
  info.tracks = tracks;
  info.sides = sides;
  info.sectorsPerTrack = sectors;
  info.imageSize = kSectorSize * tracks * sides * sectors;
}

// Each of these fills in `info` and gives true if the file is of its kind.

bool RecogniseMsa(const Header& header, DiskImageInfo& info) {
  const int sectors = ReadBe16(header, 2);
  const int lastSide = ReadBe16(header, 4);
  const int firstTrack = ReadBe16(header, 6);
  const int lastTrack = ReadBe16(header, 8);
  if (ReadBe16(header, 0) != kMsaMagic || firstTrack != 0) return false;
  SetGeometry(info, DiskFormat::Msa, lastTrack + 1, lastSide + 1, sectors);
  return true;
}

bool RecogniseDim(const Header& header, DiskImageInfo& info) {
  const int sectors = ReadLe16(header, 8);
  const int firstTrack = ReadLe16(header, 10);
  const int lastTrack = ReadLe16(header, 12);
  const int sides = ReadLe16(header, 14);
  if (ReadLe16(header, 0) != kDimMagic || firstTrack != 0) return false;
  SetGeometry(info, DiskFormat::Dim, lastTrack + 1, sides, sectors);
  return true;
}

bool RecogniseStByBootSector(const Header& bootSector, DiskImageInfo& info) {
  const uint32_t total = ReadLe16(bootSector, 0x13);
  const int sectors = ReadLe16(bootSector, 0x18);
  const int sides = ReadLe16(bootSector, 0x1A);
  if (sectors < 9 || sectors > 11 || sides < 1 || sides > kMaxSides) return false;
  if (total > kMaxStSectors || total * kSectorSize != info.fileSize) return false;
  SetGeometry(info, DiskFormat::St, total / (sides * sectors), sides, sectors);
  return true;
}

// A size that several layouts fit takes one of the usual track count, with the sectors per track
// that formats use most; only then any layout at all.
bool IsUsualTrackCount(int tracks) {
  return tracks >= kFewestUsualTracks && tracks <= kMostUsualTracks;
}

int SectorsPerTrackBySize(int sectorsPerSide) {
  const auto fits = [sectorsPerSide](int sectors) { return sectorsPerSide % sectors == 0; };
  for (const int sectors : {9, 10, 11}) {
    if (fits(sectors) && IsUsualTrackCount(sectorsPerSide / sectors)) return sectors;
  }
  for (const int sectors : {10, 9, 11}) {
    if (fits(sectors)) return sectors;
  }
  return 0;
}

bool RecogniseStBySize(DiskImageInfo& info) {
  const uint32_t total = info.fileSize / kSectorSize;
  if (info.fileSize % kSectorSize != 0 || total > kMaxStSectors) return false;
  const int sides = total <= kMaxSingleSidedSectors ? 1 : 2;
  const int sectors = SectorsPerTrackBySize(total / sides);
  if (sectors == 0) return false;
  SetGeometry(info, DiskFormat::St, total / (sides * sectors), sides, sectors);
  info.imageSize = info.fileSize;
  return true;
}

// An archive's entry that cannot be read through, as a damaged one cannot, gets only its problem.
DiskImageInfo Identify(ZipFile& file) {
  constexpr DiskLoadError kByRefusal[] = {DiskLoadError::Damaged, DiskLoadError::TooLarge,
                                          DiskLoadError::Encrypted};
  const DiskImageInfo unread = {.problem = kByRefusal[static_cast<int>(Zip_EntryRefusal(file))]};
  DiskImageInfo info;
  if (!Zip_Seek(file, 0, SeekOrigin::End)) return unread;
  info.imageSize = info.fileSize = std::min<int64_t>(Zip_Tell(file), UINT32_MAX);

  Header header{};
  if (!Zip_Seek(file, 0, SeekOrigin::Start)) return unread;
  const size_t read = Zip_Read(file, header);
  if (read < std::min<size_t>(header.size(), info.fileSize)) return unread;
  if (read < header.size()) return info;  // too short for a floppy
  const bool recognised = RecogniseMsa(header, info) || RecogniseDim(header, info) ||
                          RecogniseStByBootSector(header, info) || RecogniseStBySize(info);
  if (recognised && info.imageSize > 0) {
    info.sizeRatio = static_cast<float>(info.fileSize) / static_cast<float>(info.imageSize);
  }
  return info;
}

// Why the file is no floppy that can be loaded. An unknown file too big to be one says so.
DiskLoadError CheckFloppy(const DiskImageInfo& info) {
  if (info.format == DiskFormat::Unknown) {
    return info.fileSize > kMaxImageSize ? DiskLoadError::TooLarge : DiskLoadError::UnknownFormat;
  }
  if (info.sides > kMaxSides || info.tracks > kMaxTracks ||
      info.sectorsPerTrack > kMaxSectorsPerTrack || info.imageSize > kMaxImageSize) {
    return DiskLoadError::TooLarge;
  }
  return info.imageSize > 0 ? DiskLoadError::None : DiskLoadError::Damaged;
}

// Fills `buffer` with what follows the header, as far as the file goes.
bool ReadBody(ZipFile& file, const DiskImageInfo& info, uint32_t headerSize,
              std::span<uint8_t> buffer) {
  const size_t expected = std::min<size_t>(buffer.size(), info.fileSize - headerSize);
  return Zip_Seek(file, headerSize, SeekOrigin::Start) && Zip_Read(file, buffer) >= expected;
}

bool ReadSectors(ZipFile& file, const DiskImageInfo& info, std::span<uint8_t> image) {
  if (info.format != DiskFormat::Msa) {
    return ReadBody(file, info, info.format == DiskFormat::Dim ? kDimHeaderSize : 0, image);
  }
  std::vector<uint8_t> records(std::min(info.fileSize - kMsaHeaderSize, kMaxMsaRecordsSize));
  return ReadBody(file, info, kMsaHeaderSize, records) &&
         Msa_DecodeTracks(records, info.sectorsPerTrack * kSectorSize, image);
}

}  // namespace

std::filesystem::path Disk_HoldingFile(const std::filesystem::path& path) {
  for (std::filesystem::path folder = path.parent_path(); folder.has_relative_path();
       folder = folder.parent_path()) {
    if (IsArchive(folder)) return folder;
  }
  return path;
}

DiskImageInfo Disk_Identify(const std::filesystem::path& path) {
  const ZipHandle file = File_OpenMaybeZip(path);
  return file ? Identify(*file) : DiskImageInfo{.problem = WhyNotOpened(path)};
}

DiskLoadResult Disk_Load(const std::filesystem::path& path) {
  const ZipHandle file = File_OpenMaybeZip(path);
  if (!file) return {WhyNotOpened(path)};
  const DiskImageInfo info = Identify(*file);
  if (info.problem != DiskLoadError::None) return {info.problem};
  if (const DiskLoadError error = CheckFloppy(info); error != DiskLoadError::None) return {error};

  std::vector<uint8_t> image(info.imageSize);
  if (!ReadSectors(*file, info, image) || !Zip_VerifyEntry(*file)) {
    return {DiskLoadError::Damaged};
  }

  SwapBytePairs(image);
  g_diskImage = std::move(image);
  g_diskTracks = info.tracks;
  g_diskSides = info.sides;
  g_diskSectorsPerTrack = info.sectorsPerTrack;
  ++g_diskLoads;
  return {};
}

void Disk_Free() { g_diskImage = std::vector<uint8_t>(); }
