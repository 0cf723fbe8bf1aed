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
  FolderNode* selectedFolder = nullptr;

  std::vector<std::string> images;  // of the selected folder, sorted
  std::string listingProblem;       // why the folder or archive could not be read
  int selectedImage = -1;

  ImageDescription description;
  bool showsDisk = false;  // an image of this folder has been recognised

  bool writeProtected = false;  // drive A's box; no image is ever written either way

  // Why the last insert failed, until the next insert or eject, or until another folder is chosen.
  std::string error;
};

extern DiskManager g_diskManager;

// What Insert would insert: the image selected in the list, or nothing.
extern std::string g_selectedImagePath;

// Starts afresh, at the folder that was last selected.
void DiskManager_Reset();

// Opens or closes a folder of the tree; opening reads it again. A selected folder that has gone
// from it is no longer selected.
void DiskManager_Toggle(FolderNode& folder);

// Reads the folder's subfolders and archives again. Another folder empties the page of what
// belonged to the last one; gives false, and changes nothing else, for the folder already selected.
bool DiskManager_SelectFolder(FolderNode& folder);
void DiskManager_SelectImage(int index);

// Why an image did not load, as the error line says it.
std::string DiskManager_LoadErrorText(const std::string& path, DiskLoadError error);

// An image that does not load leaves the drive as it was, and says why.
void DiskManager_Insert();
void DiskManager_Eject();
