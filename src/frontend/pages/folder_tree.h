// The disk manager's tree of folders and ZIP archives. A folder is read again each time it is
// expanded or chosen, so that the tree shows what is on the disk now.
#pragma once

#include <string>
#include <vector>

enum class FolderKind { Root, Folder, Archive };

struct FolderNode {
  FolderKind kind = FolderKind::Folder;
  std::string name;
  std::string path;  // ends in '/', also for an archive
  bool expanded = false;
  bool read = false;
  std::vector<FolderNode> children{};  // each read moves them, so a pointer to one is found again

  bool MayHaveChildren() const { return !read || !children.empty(); }
};

// One line of the tree as it is shown.
struct FolderRow {
  FolderNode* node;
  int depth;
};

// The home folder and "/".
std::vector<FolderNode> FolderTree_Roots();

// Reads the node's subfolders and archives again. Those still there keep what was read below
// them; those that have gone drop out.
void FolderTree_Read(FolderNode& node);

// Expands a collapsed node, reading it again, or collapses an expanded one.
void FolderTree_Toggle(FolderNode& node);

// Expands the way to `path` as far as it exists. Gives its node, or null when it is not all there.
FolderNode* FolderTree_Reveal(std::vector<FolderNode>& roots, const std::string& path);

// The node of exactly `path` below `top` or `top` itself, among those read; null when there is
// none.
FolderNode* FolderTree_Find(FolderNode& top, const std::string& path);

// The nodes that no collapsed folder hides, from top to bottom.
std::vector<FolderRow> FolderTree_Rows(std::vector<FolderNode>& roots);
