// What the disk manager does: list the images of a folder or archive, describe one, and put it into
// drive A. The page only draws this.
#pragma once

#include <string>
#include <vector>

#include "floppy/disk_image.h"
#include "frontend/pages/folder_tree.h"

// The selected image as the page words it. What is not known is empty.
struct ImageDescription {
  std::string fileName{};
  std::string format{};
  std::string fileSize{};
  std::string capacity{};
  std::string compression{};
  std::string tracks{};
  std::string sectors{};
  std::string sides{};
};

struct DiskManager {
  std::vector<FolderNode> roots;
  const FolderNode* selectedFolder = nullptr;

  std::vector<std::string> images;  // of the selected folder, sorted
  std::string listingProblem;       // why the folder or archive could not be read
  int selectedImage = -1;

  ImageDescription description;
  bool showsDisk = false;  // an image has been recognised since the page opened

  bool writeProtected = false;  // drive A's box; no image is ever written either way

  std::string error;  // why the last insert failed, until the next insert or eject
};

extern DiskManager g_diskManager;

// What Insert would insert. It outlasts the selection in the list when another folder is chosen.
extern std::string g_selectedImagePath;

// Starts afresh, at the folder that was last selected.
void DiskManager_Reset();

void DiskManager_SelectFolder(const FolderNode& folder);
void DiskManager_SelectImage(int index);

// Why an image did not load, as the error line says it.
std::string DiskManager_LoadErrorText(const std::string& path, DiskLoadError error);

// An image that does not load leaves the drive as it was, and says why.
void DiskManager_Insert();
void DiskManager_Eject();
