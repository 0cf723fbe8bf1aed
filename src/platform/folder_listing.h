// What a folder holds, in the order in which a person looks for it.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

struct FolderListing {
  std::vector<FolderEntry> entries;
  std::error_code error;  // why the folder, or the rest of it, could not be read

  // What to tell the user instead of an empty list: nothing when all was read.
  std::string Problem() const;
};

// The folders and regular files in `folder`, sorted by name. A link counts as what it leads to, and
// a broken one as nothing.
FolderListing Folder_List(const std::filesystem::path& folder);

// A system error as a sentence goes on: "permission denied".
std::string Folder_Reason(std::error_code error);

// Alphabetical order, in which case only tells otherwise equal names apart.
bool Folder_NameLess(const std::string& a, const std::string& b);
