#include "platform/folder_listing.h"

#include <algorithm>

#include "common/text.h"

std::vector<FolderEntry> Folder_List(const std::filesystem::path& folder) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    const bool isFolder = entry->is_directory(ignored);
    if (isFolder || entry->is_regular_file(ignored)) {
      entries.push_back({entry->path().filename(), isFolder});
    }
  }
  std::ranges::sort(entries, Folder_NameLess, &FolderEntry::name);
  return entries;
}

bool Folder_NameLess(const std::string& a, const std::string& b) {
  return Text_EqualsIgnoringCase(a, b) ? a < b : Text_LessIgnoringCase(a, b);
}
