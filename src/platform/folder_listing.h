// What a folder holds, in the order in which a person looks for it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

// The folders and regular files in `folder`, sorted by name. A link counts as what it leads to, and
// a broken one as nothing; a folder that cannot be read is empty.
std::vector<FolderEntry> Folder_List(const std::filesystem::path& folder);

// Alphabetical order, in which case only tells otherwise equal names apart.
bool Folder_NameLess(const std::string& a, const std::string& b);
