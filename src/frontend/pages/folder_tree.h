// The disk manager's tree of folders and ZIP archives. A folder is read once, when its node is
// first expanded.
#pragma once

#include <string>
#include <vector>

enum class FolderKind { Root, Folder, Archive };

struct FolderNode {
  FolderKind kind = FolderKind::Folder;
  std::string name;
  std::string path;  // ends in '/', also for an archive
  bool expanded = false;
  bool expandedOnce = false;
  std::vector<FolderNode> children{};  // never changed once read, so pointers to nodes stay good

  bool MayHaveChildren() const { return !expandedOnce || !children.empty(); }
};

// One line of the tree as it is shown.
struct FolderRow {
  FolderNode* node;
  int depth;
};

// The home folder and "/".
std::vector<FolderNode> FolderTree_Roots();

// Expands a collapsed node, or collapses an expanded one.
void FolderTree_Toggle(FolderNode& node);

// Expands the way to `path` as far as it exists. Gives its node, or null when it is not all there.
FolderNode* FolderTree_Reveal(std::vector<FolderNode>& roots, const std::string& path);

// The nodes that no collapsed folder hides, from top to bottom.
std::vector<FolderRow> FolderTree_Rows(std::vector<FolderNode>& roots);
