// Choosing existing files, by browsing or by typing a path. FileChooserDialog draws this.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/folder_listing.h"

enum class SelectMode { Only, Toggle, Range };

class FileChooser {
 public:
  using Paths = std::vector<std::string>;

  // Reads the folder: its folders, then its files, without the hidden ones.
  void Enter(const std::filesystem::path& folder);

  void Select(int index, SelectMode mode);

  // Both give the absolute paths of the files chosen. With none the choosing goes on: a folder was
  // entered, or error() says what is wrong. A typed path may be relative, or begin with "~".
  Paths OpenSelection();
  Paths OpenTyped(const std::string& text);

  const std::filesystem::path& folder() const { return folder_; }
  const std::vector<FolderEntry>& entries() const { return entries_; }
  bool IsSelected(int index) const { return selected_[index]; }
  int cursor() const { return cursor_; }
  const std::string& error() const { return error_; }
  const std::string& listingProblem() const { return listingProblem_; }  // of the folder entered

 private:
  std::filesystem::path folder_;
  std::vector<FolderEntry> entries_;
  std::vector<bool> selected_;
  int cursor_ = -1;  // the entry last clicked
  int anchor_ = 0;   // where a range begins
  std::string error_;
  std::string listingProblem_;
};
