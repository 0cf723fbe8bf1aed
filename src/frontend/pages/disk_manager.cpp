#include "frontend/pages/disk_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/file.h"
#include "common/text.h"
#include "floppy/disk_image.h"
#include "floppy/drive.h"
#include "floppy/zip_file.h"
#include "frontend/absent_files.h"
#include "frontend/settings.h"
#include "platform/folder_listing.h"

DiskManager g_diskManager;
std::string g_selectedImagePath;

namespace {

constexpr const char* kImageExtensions[] = {".msa", ".st", ".dim"};

// By DiskFormat.
constexpr const char* kFormatNames[] = {"Unknown image format.", "Standard ST Disk Image.",
                                        "MSA Disk Image.", "FCopy Disk Image."};

// By DiskLoadError.
constexpr const char* kLoadErrors[] = {"",
                                       "the file cannot be read.",
                                       "unknown image format.",
                                       "the image is too large.",
                                       "the image is damaged.",
                                       "an archive's folders are not opened.",
                                       "encrypted images are not opened."};

bool IsImageName(const std::string& name) {
  return std::ranges::any_of(kImageExtensions, [&](const char* extension) {
    return Text_EndsWithIgnoringCase(name, extension);
  });
}

// Each gives what went wrong, or nothing.
std::string DiskManager_AddFiles(std::vector<std::string>& images, const std::string& folder) {
  const FolderListing listing = Folder_List(folder);
  for (const FolderEntry& entry : listing.entries) {
    if (!entry.isFolder && IsImageName(entry.name)) images.push_back(entry.name);
  }
  return listing.Problem();
}

// An archive without a single entry holds nothing but its end record.
bool IsEmptyArchive(const std::string& path) {
  constexpr uint8_t kEndRecordSignature[] = {'P', 'K', 5, 6};
  const auto start = File_Read(path, sizeof(kEndRecordSignature));
  return start && std::ranges::equal(*start, kEndRecordSignature);
}

// The system's reason, as an image's is given, when there is one.
std::string ArchiveProblem(const std::string& archive) {
  const std::string reason = AbsentFiles_Reason(archive, "");
  return reason.empty() ? "This archive cannot be read." : "This archive cannot be read: " + reason;
}

std::string DiskManager_AddEntries(std::vector<std::string>& images, const std::string& archive) {
  const ZipHandle zip = Zip_Open(archive);
  if (!zip) return ArchiveProblem(archive);
  if (Zip_EntryName(*zip).empty()) {  // a file that is not an archive opens as one unnamed entry
    return IsEmptyArchive(archive) ? "" : "This file is not a ZIP archive.";
  }
  do {
    if (IsImageName(Zip_EntryName(*zip))) images.push_back(Zip_EntryName(*zip));
  } while (Zip_NextEntry(*zip));
  std::ranges::sort(images, Folder_NameLess);
  return "";
}

std::string Kilobytes(uint32_t bytes) { return Text_Format("%uKB", bytes / 1024); }

// A reason of the error line, as a field's value.
std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// A file that could not be looked at says why, in place of its format.
ImageDescription Describe(const std::string& fileName, const std::string& path,
                          const DiskImageInfo& info) {
  if (info.problem != DiskLoadError::None) {
    return {.fileName = fileName,
            .format = Capitalised(DiskManager_LoadErrorText(path, info.problem))};
  }
  const char* format = kFormatNames[static_cast<int>(info.format)];
  if (info.format == DiskFormat::Unknown) return {.fileName = fileName, .format = format};
  return {.fileName = fileName,
          .format = format,
          .fileSize = Kilobytes(info.fileSize),
          .capacity = Kilobytes(info.imageSize),
          .compression = std::to_string(100 - static_cast<int64_t>(info.sizeRatio * 100)) + '%',
          .tracks = std::to_string(info.tracks),
          .sectors = std::to_string(info.sectorsPerTrack),
          .sides = std::to_string(info.sides)};
}

// What the page showed of the folder that was selected, down to the reason of a failed insert.
void ForgetFolder() {
  g_diskManager.images.clear();
  g_diskManager.selectedImage = -1;
  g_selectedImagePath.clear();
  g_diskManager.description = {};
  g_diskManager.showsDisk = false;
  g_diskManager.error.clear();
}

// Reading a folder again moves the nodes below it and drops those that have gone: a selected one is
// found again, or forgotten with what the page showed of it.
void ReadAgain(FolderNode& folder, void (*read)(FolderNode&)) {
  const FolderNode* selected = g_diskManager.selectedFolder;
  const bool isBelow = selected != nullptr && selected != &folder &&
                       FolderTree_Find(folder, selected->path) == selected;
  const std::string selectedPath = isBelow ? selected->path : "";
  read(folder);
  if (!isBelow) return;
  g_diskManager.selectedFolder = FolderTree_Find(folder, selectedPath);
  if (g_diskManager.selectedFolder != nullptr) return;
  ForgetFolder();
  g_diskManager.listingProblem.clear();
}

}  // namespace

std::string DiskManager_LoadErrorText(const std::string& path, DiskLoadError error) {
  const char* text = kLoadErrors[static_cast<int>(error)];
  return error == DiskLoadError::Unreadable ? AbsentFiles_ImageReason(path, text) : text;
}

void DiskManager_Reset() {
  g_selectedImagePath.clear();
  g_diskManager = {};
  g_diskManager.roots = FolderTree_Roots();
  if (FolderNode* folder = FolderTree_Reveal(g_diskManager.roots, g_diskManagerDir)) {
    DiskManager_SelectFolder(*folder);
  }
  g_diskManager.error = AbsentFiles_Report(ReportPage::Disks);  // after the folder, which clears it
}

void DiskManager_Toggle(FolderNode& folder) { ReadAgain(folder, FolderTree_Toggle); }

bool DiskManager_SelectFolder(FolderNode& folder) {
  ReadAgain(folder, FolderTree_Read);
  if (&folder == g_diskManager.selectedFolder) return false;
  g_diskManagerDir = folder.path;
  Settings_Chosen(g_diskManagerDir);
  g_diskManager.selectedFolder = &folder;
  ForgetFolder();
  g_diskManager.listingProblem =
      folder.kind == FolderKind::Archive
          ? DiskManager_AddEntries(g_diskManager.images,
                                   folder.path.substr(0, folder.path.size() - 1))
          : DiskManager_AddFiles(g_diskManager.images, folder.path);
  return true;
}

void DiskManager_SelectImage(int index) {
  const std::string& name = g_diskManager.images[index];
  g_selectedImagePath = g_diskManagerDir + name;
  const DiskImageInfo info = Disk_Identify(g_selectedImagePath);
  g_diskManager.selectedImage = index;
  g_diskManager.description = Describe(name, g_selectedImagePath, info);
  if (info.format != DiskFormat::Unknown) g_diskManager.showsDisk = true;
}

void DiskManager_Insert() {
  if (g_selectedImagePath.empty()) return;
  const DiskLoadResult loaded = Drive_Insert(g_selectedImagePath);
  if (!loaded) {
    const std::string name = std::filesystem::path(g_selectedImagePath).filename();
    g_diskManager.error =
        Text_Format("Unable to load %s: %s", name.c_str(),
                    DiskManager_LoadErrorText(g_selectedImagePath, loaded.error).c_str());
    return;
  }
  g_diskManager.error.clear();
  AbsentFiles_DriveAChanged();
  Settings_Chosen(g_driveAPath);
}

void DiskManager_Eject() {
  Drive_Eject();
  g_diskManager.writeProtected = false;
  g_diskManager.error.clear();
  AbsentFiles_DriveAChanged();
  Settings_Chosen(g_driveAPath);
}
