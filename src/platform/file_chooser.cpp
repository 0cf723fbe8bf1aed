/*
 * Keeps a folder's entries_ and their marks in selected_, index for index. Enter rebuilds both,
 * Select changes the marks, and the two Open methods turn marks or typed text into file paths, or
 * call Enter when they lead to a folder.
 */
#include "platform/file_chooser.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/user_folders.h"

namespace {

std::filesystem::path ExpandHome(const std::string& text) {
  if (text == "~" || text.starts_with("~/")) return UserFolders_Home().string() + text.substr(1);
  return text;
}

}  // namespace

void FileChooser::Enter(const std::filesystem::path& folder) {
  // The added slash makes "/a/b" and "/a/b/" both end as "/a/b". This comes before the reset,
  // which would empty `folder` if it referred to folder_.
  const std::filesystem::path normal = (folder / "").lexically_normal().parent_path();
  *this = {};
  folder_ = normal;
  FolderListing listing = Folder_List(folder_);
  entries_ = std::move(listing.entries);
  listingProblem_ = listing.Problem();
  std::erase_if(entries_, [](const FolderEntry& entry) { return entry.name.starts_with('.'); });
  // Folders come first because true is greater than false; a stable sort keeps the name order
  // within each group.
  std::ranges::stable_sort(entries_, std::greater(), &FolderEntry::isFolder);
  selected_.resize(entries_.size());
}

void FileChooser::Select(int index, SelectMode mode) {
  error_.clear();
  cursor_ = index;
  if (mode != SelectMode::Range) anchor_ = index;
  if (mode == SelectMode::Toggle) {
    selected_[index].flip();
    return;
  }
  // The anchor stays put while ranges change: a click on 5 and a Shift-click on 2 mark 2 to 5, and
  // a Shift-click on 7 then marks 5 to 7.
  const auto [first, last] = std::minmax(anchor_, cursor_);
  for (int i = 0; i < std::ssize(selected_); ++i) selected_[i] = i >= first && i <= last;
}

FileChooser::Paths FileChooser::OpenSelection() {
  Paths files;
  Paths folders;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!selected_[i]) continue;
    (entries_[i].isFolder ? folders : files).push_back(folder_ / entries_[i].name);
  }
  // Chosen files win over chosen folders, and of several folders only the first is entered.
  if (files.empty() && !folders.empty()) Enter(folders.front());
  return files;
}

FileChooser::Paths FileChooser::OpenTyped(const std::string& text) {
  // Joining with an absolute path drops folder_, so "/tmp/x" and an expanded "~" need no case of
  // their own.
  const std::filesystem::path path = (folder_ / ExpandHome(text)).lexically_normal();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_regular_file(status)) return {path};
  if (std::filesystem::is_directory(status)) {
    Enter(path);
  } else if (error && status.type() != std::filesystem::file_type::not_found) {
    error_ = "This path cannot be read: " + Folder_Reason(error) + '.';
  } else {
    error_ = "There is no such file or folder.";
  }
  return {};
}
