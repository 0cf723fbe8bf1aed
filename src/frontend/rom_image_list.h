// The user's list of TOS and cartridge image files. At most one of each is active.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

enum class RomImageKind { Tos, Diagnostic, Application };

// The start of an image file, in 68000 byte order.
using RomImageHeader = std::array<uint8_t, 64>;

struct RomImageNode {
  int id = 0;
  RomImageKind kind = RomImageKind::Tos;
  bool active = false;
  std::string path;
  RomImageHeader header{};

  bool IsCartridge() const { return kind != RomImageKind::Tos; }
};

// Why Add leaves a file out.
enum class RomImageRefusal {
  None,
  Listed,
  PathTooLong,
  Unreadable,
  NotAnImage,
  TooLarge,
  TooShort,
  Unmappable
};
inline constexpr size_t kRomImageRefusals = static_cast<size_t>(RomImageRefusal::Unmappable) + 1;

// As the options page words it: "Too large".
const char* RomImage_RefusalReason(RomImageRefusal refusal);

// Images are known by ids, which are never used twice. The newest image is at the head, index 0.
class RomImageList {
 public:
  static constexpr int kNoImage = -1;
  static constexpr size_t kMaxPathLength = 255;

  // The new image's id; kNoImage for a file that Check refuses.
  int Add(const std::string& path);
  // A file is refused when it is listed already, or when RomImage_Check refuses it.
  RomImageRefusal Check(const std::string& path) const;
  void Remove(int id);
  void Clear();

  // Activates a TOS image, or switches a cartridge on or off; the others of its class go off.
  void ToggleActive(int id);
  int FindActive(bool cartridge) const;

  int Count() const { return static_cast<int>(nodes_.size()); }
  int IdAt(int index) const;

  // Null, nothing or false for an id that is not listed.
  const RomImageHeader* GetHeader(int id) const;
  std::optional<RomImageKind> GetKind(int id) const;
  const char* GetPath(int id) const;
  bool IsActive(int id) const;

 private:
  const RomImageNode* Find(int id) const;
  std::pair<RomImageRefusal, RomImageHeader> Examine(const std::string& path) const;

  std::deque<RomImageNode> nodes_;
  int nextId_ = 0;
};

extern RomImageList g_romImageList;

// Whether the file can be an image of the list, whether it is listed or not. It is refused when its
// path is too long, it cannot be read, it is no image, or it is larger than the area it goes into;
// a TOS image also when it is shorter than its header or than the ROM that its base address names,
// or when its header puts it where no ROM can be.
RomImageRefusal RomImage_Check(const std::string& path);
