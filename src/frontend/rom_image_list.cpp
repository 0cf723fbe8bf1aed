/*
 * Judges whether a file is a TOS or cartridge image and keeps the accepted ones, newest first. Add
 * and Check share Examine, which looks for the path in the list before ExamineFile opens the file
 * and weighs its header and size. The header read then is stored in the node, so the getters
 * answer from memory and do not go back to the file. They find a node by its id, through Find.
 */
#include "frontend/rom_image_list.h"

#include <algorithm>
#include <filesystem>

#include "common/byte_order.h"
#include "common/file.h"
#include "common/text.h"
#include "hardware/memory_block.h"
#include "machine/tos.h"

RomImageList g_romImageList;

namespace {

// TOS begins with a BRA.S over its header, which has had two lengths.
constexpr uint16_t kBranchOverShortHeader = 0x601E;
// The low byte is the displacement, counted from the address after the opcode: 0x1E leads to
// offset 0x20, and 0x2E to 0x30.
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

// Bytes past a short file's end are zero.
std::optional<RomImageHeader> ReadHeader(const std::string& path) {
  const auto bytes = File_Read(path, sizeof(RomImageHeader));
  if (!bytes) return std::nullopt;
  RomImageHeader header{};
  std::ranges::copy(*bytes, header.begin());
  return header;
}

uintmax_t AreaSize(RomImageKind kind) {
  return kind == RomImageKind::Tos ? kRomAreaSize : kCartridgeSize;
}

// What loading the image would refuse, and an image cut short of the ROM that its base names,
// which would run on into zeros.
RomImageRefusal TosRefusal(const RomImageHeader& header, uintmax_t size) {
  // In a file shorter than the header this may come from the zero padding; the header size is
  // tested first so that Tos_RomSize is not asked about such a base.
  const uint32_t base = ReadBe32(header, kTosBaseAddressOffset);
  if (size < kTosHeaderSize || size < Tos_RomSize(base)) return RomImageRefusal::TooShort;
  return Tos_CanBeMapped(base, size) ? RomImageRefusal::None : RomImageRefusal::Unmappable;
}

std::pair<RomImageRefusal, RomImageHeader> ExamineFile(const std::string& path) {
  if (path.size() > RomImageList::kMaxPathLength) return {RomImageRefusal::PathTooLong, {}};

  const std::optional<RomImageHeader> header = ReadHeader(path);
  if (!header) return {RomImageRefusal::Unreadable, {}};
  // The kind comes before the size because the limit depends on it. An image that exactly fills
  // its area is accepted.
  const std::optional<RomImageKind> kind = KindOf(*header);
  if (!kind) return {RomImageRefusal::NotAnImage, *header};
  // With an error code, a file that vanishes after its header was read is refused as Unreadable
  // instead of throwing.
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {RomImageRefusal::Unreadable, *header};
  if (size > AreaSize(*kind)) return {RomImageRefusal::TooLarge, *header};
  if (kind == RomImageKind::Tos) return {TosRefusal(*header, size), *header};
  return {RomImageRefusal::None, *header};
}

// By RomImageRefusal.
constexpr const char* kRefusalReasons[kRomImageRefusals] = {
    "",
    "Already listed",
    "Path too long",
    "Cannot be read",
    "Not a TOS or cartridge image",
    "Too large",
    "Too short",
    "Base address not in the ROM area",
};

}  // namespace

const char* RomImage_RefusalReason(RomImageRefusal refusal) {
  // The enumerator is the index, unchecked, so the table must keep the enumeration's order.
  return kRefusalReasons[static_cast<int>(refusal)];
}

int RomImageList::Add(const std::string& path) {
  const auto [refusal, header] = Examine(path);
  if (refusal != RomImageRefusal::None) return kNoImage;
  // Examine gives None only after KindOf has recognised this header, so the optional holds a
  // value.
  nodes_.push_front({.id = nextId_, .kind = *KindOf(header), .path = path, .header = header});
  return nextId_++;
}

RomImageRefusal RomImageList::Check(const std::string& path) const { return Examine(path).first; }

std::pair<RomImageRefusal, RomImageHeader> RomImageList::Examine(const std::string& path) const {
  const bool listed = std::ranges::any_of(
      nodes_, [&](const RomImageNode& node) { return Text_EqualsIgnoringCase(node.path, path); });
  if (listed) return {RomImageRefusal::Listed, {}};
  return ExamineFile(path);
}

RomImageRefusal RomImage_Check(const std::string& path) { return ExamineFile(path).first; }

void RomImageList::Remove(int id) {
  std::erase_if(nodes_, [id](const RomImageNode& node) { return node.id == id; });
}

void RomImageList::Clear() { *this = {}; }

void RomImageList::ToggleActive(int id) {
  const RomImageNode* chosen = Find(id);
  if (chosen == nullptr) return;
  // A TOS is only ever switched on, so choosing the active one again leaves it active; a cartridge
  // flips. This is settled before the loop, which overwrites the flag it depends on. With
  // cartridge 4 active, ToggleActive(4) gives false here, and the cartridges all go off.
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

// The text belongs to the node: Add leaves it in place, as a deque's push_front moves no element,
// but Remove can invalidate it.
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
