/*
 * Reads one folder into a list sorted by name and words its errors for the user. A failure ends
 * the reading but keeps the entries found so far, so a listing can hold both entries and an error.
 */
#include "platform/folder_listing.h"

#include <algorithm>
#include <cctype>

#include "common/text.h"

std::string Folder_Reason(std::error_code error) {
  std::string reason = error.message();
  if (!reason.empty()) reason.front() = static_cast<char>(std::tolower(reason.front()));
  return reason;
}

std::string FolderListing::Problem() const {
  return error ? "This folder cannot be read: " + Folder_Reason(error) + '.' : "";
}

FolderListing Folder_List(const std::filesystem::path& folder) {
  FolderListing listing;
  std::error_code& error = listing.error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    // Kept apart from listing.error, so that one entry that cannot be examined is skipped without
    // ending the loop.
    std::error_code ignored;
    const bool isFolder = entry->is_directory(ignored);
    if (isFolder || entry->is_regular_file(ignored)) {
      listing.entries.push_back({entry->path().filename(), isFolder});
    }
  }
  std::ranges::sort(listing.entries, Folder_NameLess, &FolderEntry::name);
  return listing;
}

bool Folder_NameLess(const std::string& a, const std::string& b) {
  // "ABC" comes before "abc"; without this tie-break their order would be left to the sort.
  return Text_EqualsIgnoringCase(a, b) ? a < b : Text_LessIgnoringCase(a, b);
}
