#include "frontend/rom_image_list.h"

#include <algorithm>

#include "common/byte_order.h"
#include "common/file.h"
#include "common/text.h"

RomImageList g_romImageList;

namespace {

// TOS begins with a BRA.S over its header, which has had two lengths.
constexpr uint16_t kBranchOverShortHeader = 0x601E;
constexpr uint16_t kBranchOverLongHeader = 0x602E;
constexpr uint32_t kDiagnosticMagic = 0xFA52235F;
constexpr uint32_t kApplicationMagic = 0xABCDEF42;

std::optional<RomImageKind> KindOf(const RomImageHeader& header) {
  const uint16_t opcode = ReadBe16(header, 0);
  if (opcode == kBranchOverShortHeader || opcode == kBranchOverLongHeader) return RomImageKind::Tos;
  if (ReadBe32(header, 0) == kDiagnosticMagic) return RomImageKind::Diagnostic;
  if (ReadBe32(header, 0) == kApplicationMagic) return RomImageKind::Application;
  return std::nullopt;
}

// What cannot be read is zero.
RomImageHeader ReadHeader(const std::string& path) {
  RomImageHeader header{};
  if (const auto bytes = File_Read(path, header.size())) std::ranges::copy(*bytes, header.begin());
  return header;
}

}  // namespace

int RomImageList::Add(const std::string& path) {
  const bool listed = std::ranges::any_of(
      nodes_, [&](const RomImageNode& node) { return Text_EqualsIgnoringCase(node.path, path); });
  if (listed || path.size() > kMaxPathLength) return kNoImage;

  const RomImageHeader header = ReadHeader(path);
  const std::optional<RomImageKind> kind = KindOf(header);
  if (!kind) return kNoImage;
  nodes_.push_front({.id = nextId_, .kind = *kind, .path = path, .header = header});
  return nextId_++;
}

void RomImageList::Remove(int id) {
  std::erase_if(nodes_, [id](const RomImageNode& node) { return node.id == id; });
}

void RomImageList::Clear() { *this = {}; }

void RomImageList::ToggleActive(int id) {
  const RomImageNode* chosen = Find(id);
  if (chosen == nullptr) return;
  const bool switchOn = !chosen->IsCartridge() || !chosen->active;
  for (RomImageNode& node : nodes_) {
    if (node.IsCartridge() == chosen->IsCartridge()) node.active = switchOn && node.id == id;
  }
}

int RomImageList::FindActive(bool cartridge) const {
  for (const RomImageNode& node : nodes_) {
    if (node.active && node.IsCartridge() == cartridge) return node.id;
  }
  return kNoImage;
}

int RomImageList::IdAt(int index) const {
  return index >= 0 && index < Count() ? nodes_[index].id : kNoImage;
}

const RomImageHeader* RomImageList::GetHeader(int id) const {
  const RomImageNode* node = Find(id);
  return node != nullptr ? &node->header : nullptr;
}

std::optional<RomImageKind> RomImageList::GetKind(int id) const {
  const RomImageNode* node = Find(id);
  return node != nullptr ? std::optional(node->kind) : std::nullopt;
}

const char* RomImageList::GetPath(int id) const {
  const RomImageNode* node = Find(id);
  return node != nullptr ? node->path.c_str() : nullptr;
}

bool RomImageList::IsActive(int id) const {
  const RomImageNode* node = Find(id);
  return node != nullptr && node->active;
}

const RomImageNode* RomImageList::Find(int id) const {
  const auto found = std::ranges::find(nodes_, id, &RomImageNode::id);
  return found != nodes_.end() ? &*found : nullptr;
}
