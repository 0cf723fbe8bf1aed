#include "frontend/pages/folder_tree.h"

#include <algorithm>
#include <unordered_map>

#include "common/text.h"
#include "platform/folder_listing.h"
#include "platform/user_folders.h"

namespace {

bool IsShown(const FolderEntry& entry) {
  return entry.isFolder ? !entry.name.starts_with('.')
                        : Text_EndsWithIgnoringCase(entry.name, ".zip");
}

void Expand(FolderNode& node) {
  FolderTree_Read(node);
  node.expanded = !node.children.empty();
}

// "Games" and "games" can stand side by side, so the exact name comes first.
FolderNode* FindChild(FolderNode& parent, const std::string& name) {
  auto found = std::ranges::find(parent.children, name, &FolderNode::name);
  if (found == parent.children.end()) {
    found = std::ranges::find_if(parent.children, [&](const FolderNode& child) {
      return Text_EqualsIgnoringCase(child.name, name);
    });
  }
  return found != parent.children.end() ? &*found : nullptr;
}

void AppendRows(std::vector<FolderNode>& nodes, int depth, std::vector<FolderRow>& rows) {
  for (FolderNode& node : nodes) {
    rows.push_back({&node, depth});
    if (node.expanded) AppendRows(node.children, depth + 1, rows);
  }
}

}  // namespace

std::vector<FolderNode> FolderTree_Roots() {
  std::vector<FolderNode> roots;
  const std::string home = (UserFolders_Home() / "").lexically_normal();
  if (home != "/") roots.push_back({.kind = FolderKind::Root, .name = "Home", .path = home});
  roots.push_back({.kind = FolderKind::Root, .name = "/", .path = "/"});
  return roots;
}

void FolderTree_Read(FolderNode& node) {
  std::unordered_map<std::string, FolderNode*> known;
  for (FolderNode& child : node.children) known[child.name] = &child;

  std::vector<FolderNode> children;
  for (const FolderEntry& entry : Folder_List(node.path).entries) {
    if (!IsShown(entry)) continue;
    const FolderKind kind = entry.isFolder ? FolderKind::Folder : FolderKind::Archive;
    const auto found = known.find(entry.name);
    if (found != known.end() && found->second->kind == kind) {
      children.push_back(std::move(*found->second));
    } else {
      children.push_back({.kind = kind, .name = entry.name, .path = node.path + entry.name + '/'});
    }
  }
  node.children = std::move(children);
  node.read = true;
}

void FolderTree_Toggle(FolderNode& node) {
  if (node.expanded) {
    node.expanded = false;
  } else {
    Expand(node);
  }
}

FolderNode* FolderTree_Reveal(std::vector<FolderNode>& roots, const std::string& path) {
  const auto root = std::ranges::find_if(
      roots, [&](const FolderNode& node) { return path.starts_with(node.path); });
  if (root == roots.end()) return nullptr;

  FolderNode* node = &*root;
  for (const auto& part : std::filesystem::path(path.substr(root->path.size()))) {
    if (part.empty()) continue;  // after the final '/'
    Expand(*node);
    node = FindChild(*node, part);
    if (node == nullptr) break;
  }
  return node;
}

FolderNode* FolderTree_Find(FolderNode& top, const std::string& path) {
  FolderNode* node = &top;
  while (node->path != path) {
    const auto way = std::ranges::find_if(
        node->children, [&](const FolderNode& child) { return path.starts_with(child.path); });
    if (way == node->children.end()) return nullptr;
    node = &*way;
  }
  return node;
}

std::vector<FolderRow> FolderTree_Rows(std::vector<FolderNode>& roots) {
  std::vector<FolderRow> rows;
  AppendRows(roots, 0, rows);
  return rows;
}
