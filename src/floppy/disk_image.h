// The disk in drive A: an ST, MSA or DIM image, decoded whole when it is inserted and never written
// back. A path names a file, or an entry of an archive as in games/set.zip/disk.st.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr uint32_t kSectorSize = 512;

enum class DiskFormat { Unknown, St, Msa, Dim };

// An image in a folder of an archive is not opened, though the archive lists it.
// Nor is one that the archive keeps encrypted.
enum class DiskLoadError {
  None,
  Unreadable,
  UnknownFormat,
  TooLarge,
  Damaged,
  InArchiveFolder,
  Encrypted
};

struct DiskImageInfo {
  DiskFormat format = DiskFormat::Unknown;
  uint32_t fileSize = 0;   // of an archive's entry: unpacked
  uint32_t imageSize = 0;  // of the decoded sectors
  int sides = 0;
  int sectorsPerTrack = 0;
  int tracks = 0;
  float sizeRatio = 0;                          // fileSize / imageSize
  DiskLoadError problem = DiskLoadError::None;  // why the file could not be looked at
};

// The setting. Empty means that the drive is empty, even while an image is still loaded.
extern std::string g_driveAPath;

// The sectors by track, then side, then number, word-swapped like RAM; empty with no image.
extern std::vector<uint8_t> g_diskImage;
extern int g_diskTracks;
extern int g_diskSides;
extern int g_diskSectorsPerTrack;

// How many images Disk_Load has installed, so that the drive can tell that a disk went in.
extern uint32_t g_diskLoads;

// What the file's size and first sector say. The geometry is the header's, however unlikely. A
// file that cannot be read, or an archive's entry that cannot be opened, is of unknown format, with
// the reason as its problem.
DiskImageInfo Disk_Identify(const std::filesystem::path& path);

// True when the image was loaded.
struct DiskLoadResult {
  DiskLoadError error = DiskLoadError::None;
  explicit operator bool() const { return error == DiskLoadError::None; }
};

// Replaces the loaded image. Fails, with the previous one still in place, for a file that cannot
// be read or opened, is no floppy, is larger than any floppy, or is damaged. Setting g_driveAPath
// is up to the caller.
DiskLoadResult Disk_Load(const std::filesystem::path& path);

// The file that holds the image: the archive for an entry of one, else the path itself.
std::filesystem::path Disk_HoldingFile(const std::filesystem::path& path);

void Disk_Free();
