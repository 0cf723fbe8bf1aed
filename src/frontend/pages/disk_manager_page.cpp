#include "frontend/pages/disk_manager_page.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "floppy/disk_image.h"
#include "frontend/pages/disk_manager.h"
#include "frontend/pages/disk_picture.h"
#include "frontend/pages/layout.h"
#include "platform/icons.h"
#include "platform/list_view.h"
#include "platform/widgets.h"

namespace {

constexpr PageArea kTreeArea = {kMargin, kMargin, 244, 378};
constexpr PageArea kImagesArea = {276, kMargin, 508, 252};
constexpr PageArea kSelectedCard = {276, 280, 508, 114};
constexpr PageArea kDriveACard = {kMargin, 406, 376, 114};
constexpr PageArea kDriveBCard = {408, 406, 376, 114};

constexpr ListColumn kTreeColumns[] = {{nullptr}};
constexpr ListColumn kImageColumns[] = {{"Filename"}, {"Format", 100}};

constexpr float kIndent = 14;
constexpr float kDeepestIndent = 84;  // a deeper tree is drawn tighter, to leave room for its names

// The text beside a card's picture.
constexpr float kFieldsLeft = 118;
constexpr float kFieldsTop = 10;
constexpr float kFieldPitch = 19;

const ImVec2 kDriveButtonSize(68, kButtonHeight);
const ImVec2 kInsertButton(kFieldsLeft, 76);
const ImVec2 kEjectButton(kFieldsLeft + 74, 76);
const ImVec2 kProtectedBox(270, 81);
const ImVec2 kConnectedBox(270, kFieldsTop);

bool g_treeIsNew = false;
bool g_imagesAreNew = false;

Icon ExpanderIcon(const FolderNode& node) {
  if (!node.MayHaveChildren()) return Icon::None;
  return node.expanded ? Icon::Expanded : Icon::Collapsed;
}

Icon FolderIcon(const FolderNode& node) {
  if (node.kind == FolderKind::Root) return node.path == "/" ? Icon::Drive : Icon::Home;
  return node.kind == FolderKind::Archive ? Icon::Archive : Icon::Folder;
}

void DrawTreeRow(const FolderNode& node, float indent) {
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + indent);
  Icon_Draw(ExpanderIcon(node), /*gap=*/0);
  Icon_Draw(FolderIcon(node));
  Widget_Text(node.name);
}

void PickFolder(FolderNode& node, float indent, const ListPick& pick) {
  const bool onExpander =
      pick.clickX && node.MayHaveChildren() && *pick.clickX < indent + kIconSize;
  if (onExpander || pick.activated) {
    DiskManager_Toggle(node);
  } else if (DiskManager_SelectFolder(node)) {
    g_imagesAreNew = true;
  }
}

void DrawTree() {
  const AreaScope area = AreaScope::Section("Directories :", kTreeArea);
  const std::vector<FolderRow> rows = FolderTree_Rows(g_diskManager.roots);
  const auto selected = std::ranges::find(rows, g_diskManager.selectedFolder, &FolderRow::node);
  const int deepest = std::ranges::max(rows, {}, &FolderRow::depth).depth;
  const float step = std::min(kIndent, kDeepestIndent / std::max(deepest, 1));
  const auto indent = [&](int row) { return static_cast<int>(rows[row].depth * step); };

  const std::optional<ListPick> pick = ListView_Draw({
      .id = "tree",
      .size = ImGui::GetContentRegionAvail(),
      .columns = kTreeColumns,
      .rowCount = static_cast<int>(rows.size()),
      .cursor = selected != rows.end() ? static_cast<int>(selected - rows.begin()) : -1,
      .isNew = std::exchange(g_treeIsNew, false),
      .drawCell = [&](int row, int) { DrawTreeRow(*rows[row].node, indent(row)); },
  });
  if (pick) PickFolder(*rows[pick->row].node, indent(pick->row), *pick);
}

void DrawImageCell(int row, int column) {
  if (column != 0) return;  // knowing the formats would mean opening every file
  Icon_Draw(Icon::Floppy);
  Widget_Text(g_diskManager.images[row]);
}

const char* EmptyText() {
  if (g_diskManager.selectedFolder == nullptr)
    return "Choose a folder or a ZIP archive on the left.";
  if (!g_diskManager.listingProblem.empty()) return g_diskManager.listingProblem.c_str();
  return "No ST, MSA or DIM images here.";
}

void DrawImages() {
  const AreaScope area = AreaScope::Section("Disk Images :", kImagesArea);
  const ImVec2 room = ImGui::GetContentRegionAvail();
  const std::optional<ListPick> pick = ListView_Draw({
      .id = "images",
      .size = ImVec2(room.x, room.y - ImGui::GetFrameHeightWithSpacing()),
      .columns = kImageColumns,
      .rowCount = static_cast<int>(g_diskManager.images.size()),
      .cursor = g_diskManager.selectedImage,
      .isNew = std::exchange(g_imagesAreNew, false),
      .emptyText = EmptyText(),
      .drawCell = DrawImageCell,
  });
  if (pick) DiskManager_SelectImage(pick->row);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + ImGui::GetStyle().FramePadding.y);
  Widget_Text(g_diskManager.error, kColorError);
}

void MoveToField(int line, float x) {
  ImGui::SetCursorPos(ImVec2(kFieldsLeft + x, kFieldsTop + line * kFieldPitch));
}

// A label, and its value `valueX` further right.
void DrawField(int line, float x, const char* label, float valueX = 0,
               const std::string& value = "") {
  MoveToField(line, x);
  Widget_Text(label, kColorDimText);
  MoveToField(line, x + valueX);
  Widget_Text(value, kColorBrightText);
}

void DrawSelectedImage() {
  constexpr float kValueX = 104;
  constexpr float kRightX = 170;
  constexpr float kRightValueX = 68;
  constexpr float kLastX = 288;
  const AreaScope card = AreaScope::Card("selected", kSelectedCard);
  const ImageDescription& image = g_diskManager.description;
  DiskPicture_Draw(g_diskManager.showsDisk);
  DrawField(0, 0, "Filename :", kValueX, image.fileName);
  DrawField(1, 0, "File Format :", kValueX, image.format);
  DrawField(2, 0, "File Size :", kValueX, image.fileSize);
  DrawField(3, 0, "Capacity :", kValueX, image.capacity);
  DrawField(4, 0, "Compression :", kValueX, image.compression);
  DrawField(2, kRightX, "Tracks :", kRightValueX, image.tracks);
  DrawField(3, kRightX, "Sectors :", kRightValueX, image.sectors);
  DrawField(4, kRightX, "Sides :", kRightValueX, image.sides);
  DrawField(2, kLastX, "Boot Sector :");
}

// What the two drives' cards have in common.
void DrawDrive(const char* title, const std::string& path) {
  constexpr float kImageValueX = 56;
  constexpr float kSectorsX = 84;
  constexpr float kSidesX = 174;
  DiskPicture_Draw(!path.empty());
  {
    const FontScope font(Font::Heading);
    MoveToField(0, 0);
    Widget_Text(title, kColorBrightText);
  }
  DrawField(1, 0, "Image :", kImageValueX, std::filesystem::path(path).filename());
  DrawField(2, 0, "Tracks :");
  DrawField(2, kSectorsX, "Sectors :");
  DrawField(2, kSidesX, "Sides :");
}

bool DriveButton(const char* label, ImVec2 place) {
  ImGui::SetCursorPos(place);
  return ImGui::Button(label, kDriveButtonSize);
}

void DrawDriveA() {
  const AreaScope card = AreaScope::Card("drive A", kDriveACard);
  DrawDrive("Drive A :", g_driveAPath);
  if (DriveButton("Insert", kInsertButton)) DiskManager_Insert();
  if (DriveButton("Eject", kEjectButton)) DiskManager_Eject();

  const DisabledScope disabled(g_driveAPath.empty());
  ImGui::SetCursorPos(kProtectedBox);
  Layout_CheckBox("Protected", g_diskManager.writeProtected);
  Widget_Tooltip("Orvel never writes to a disk image, whether this is checked or not.");
}

void DrawDriveB() {
  const AreaScope card = AreaScope::Card("drive B", kDriveBCard);
  DrawDrive("Drive B :", "");
  const DisabledScope disabled;
  DriveButton("Insert", kInsertButton);
  DriveButton("Eject", kEjectButton);
  ImGui::SetCursorPos(kConnectedBox);
  Layout_DisabledCheckBox("Connected");
  ImGui::SetCursorPos(kProtectedBox);
  Layout_DisabledCheckBox("Protected");
}

}  // namespace

void DiskManager_Open() {
  DiskManager_Reset();
  g_treeIsNew = true;
  g_imagesAreNew = true;
}

void DiskManager_DialogProc() {
  DrawTree();
  DrawImages();
  DrawSelectedImage();
  DrawDriveA();
  DrawDriveB();
}
