#include "recorders/gif.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/byte_order.h"

namespace {

using Pixels = std::span<const uint8_t>;

// Codes below 256 stand for single pixels, those above the end code for dictionary strings.
constexpr int kBitsPerPixel = 8;
constexpr uint16_t kClearCode = 256;
constexpr uint16_t kEndCode = 257;
constexpr uint16_t kLastCode = 4093;  // past it a dictionary starts again, within a decoder's 4096
constexpr int kFirstCodeSize = kBitsPerPixel + 1;

// The dictionary stores strings of up to this many pixels, and matches one pixel fewer at most.
constexpr size_t kLongestString = 97;

// Packs codes, least significant bit first, into data sub-blocks.
class CodeWriter {
 public:
  explicit CodeWriter(NewFile& file) : file_(file) {}

  // The code that the string just ended would get.
  uint16_t newestCode() const { return newestCode_; }

  // A decoder makes an entry for every code it reads, and widens its codes as the entries demand.
  void PutString(uint16_t code) {
    PutCode(code);
    if (++newestCode_ == 1 << codeSize_) ++codeSize_;
  }

  void PutClear() {
    PutCode(kClearCode);
    newestCode_ = kEndCode;
    codeSize_ = kFirstCodeSize;
  }

  void PutEnd() {
    Pack(kEndCode, codeSize_);
    if (bitCount_ > 0) Pack(0, 8 - bitCount_);
    FlushBlock();
    file_.PutByte(0);  // no more sub-blocks
  }

 private:
  static constexpr size_t kFullBlock = 251;

  void PutCode(uint16_t code) {
    Pack(code, codeSize_);
    if (blockSize_ >= kFullBlock) FlushBlock();
  }

  void Pack(uint32_t bits, int count) {
    bits_ |= bits << bitCount_;
    for (bitCount_ += count; bitCount_ >= 8; bitCount_ -= 8, bits_ >>= 8) {
      block_[blockSize_++] = bits_ & 0xFF;
    }
  }

  void FlushBlock() {
    file_.PutByte(blockSize_);
    file_.PutBytes(std::span(block_).first(blockSize_));
    blockSize_ = 0;
  }

  NewFile& file_;
  uint16_t newestCode_ = kEndCode;
  int codeSize_ = kFirstCodeSize;
  uint32_t bits_ = 0;
  int bitCount_ = 0;
  std::array<uint8_t, 255> block_{};
  size_t blockSize_ = 0;
};

// The strings of two pixels or more that have a code: a hash table of offsets into a store of
// records, each a code, a length and the pixels.
class Dictionary {
 public:
  std::optional<uint16_t> Find(Pixels string) const {
    const uint16_t record = slots_[SlotFor(string)];
    if (record == kEmpty) return std::nullopt;
    return ReadLe16(store_, record);
  }

  void Add(Pixels string, uint16_t code) {
    uint16_t& slot = slots_[SlotFor(string)];
    if (slot != kEmpty) return;
    slot = storeSize_;
    store_[storeSize_++] = LowByte(code);
    store_[storeSize_++] = HighByte(code);
    store_[storeSize_++] = string.size();
    for (const uint8_t pixel : string) store_[storeSize_++] = pixel;
    ++stringCount_;
  }

  // Until then there is room for the longest string, and a search always meets an empty slot.
  bool IsFull() const { return stringCount_ > kMostStrings || storeSize_ > kMostStoreBytes; }

 private:
  static constexpr uint16_t kEmpty = 0;
  static constexpr size_t kSlotCount = 5003;
  static constexpr int kMostStrings = 3335;
  static constexpr int kMostStoreBytes = 15379;

  static uint16_t Hash(Pixels string) {
    uint32_t hash = 301 * (string[0] + 1);
    for (size_t i = 1; i < string.size(); ++i) hash = (i + 1 + string[i]) * hash + 1;
    return hash & 0xFFFF;
  }

  Pixels StringAt(uint16_t record) const {
    return std::span(store_).subspan(record + 3, store_[record + 2]);
  }

  // The slot that holds the string, or the empty one where it belongs.
  size_t SlotFor(Pixels string) const {
    size_t slot = Hash(string);
    do {
      slot = (slot + 1) % kSlotCount;
    } while (slots_[slot] != kEmpty && !std::ranges::equal(StringAt(slots_[slot]), string));
    return slot;
  }

  std::array<uint16_t, kSlotCount> slots_{};
  std::array<uint8_t, 16384> store_{};
  uint16_t storeSize_ = 1;  // so that no record is at kEmpty
  int stringCount_ = 0;
};

struct Match {
  uint16_t code;
  size_t length;
};

// The longest string with a code that `pixels` begins with.
Match LongestMatch(const Dictionary& dictionary, Pixels pixels) {
  Match match = {pixels[0], 1};
  while (match.length < std::min(pixels.size(), kLongestString - 1)) {
    const std::optional<uint16_t> code = dictionary.Find(pixels.first(match.length + 1));
    if (!code) break;
    match = {*code, match.length + 1};
  }
  return match;
}

// Encodes with a new dictionary until that is full, and returns the pixels that are left.
Pixels EncodeUntilFull(CodeWriter& codes, Pixels pixels) {
  Dictionary dictionary;
  codes.PutClear();
  while (!dictionary.IsFull() && codes.newestCode() <= kLastCode) {
    const Match match = LongestMatch(dictionary, pixels);
    codes.PutString(match.code);
    if (match.length == pixels.size()) return {};
    dictionary.Add(pixels.first(match.length + 1), codes.newestCode());
    pixels = pixels.subspan(match.length);
  }
  // The pixel that ended the last string. The decoder makes an entry for this code too, and may
  // widen its codes before it reads the clear code, so the writer must count it as well.
  codes.PutString(pixels[0]);
  return pixels.subspan(1);
}

void PutScreenDescriptor(NewFile& file, const IndexedPicture& picture) {
  file.PutLe16(picture.width);
  file.PutLe16(picture.height);
  file.PutByte(0xF7);  // a global colour table of 256 entries follows
  file.PutByte(0);     // the background's index
  file.PutByte(0);     // no aspect ratio

  std::array<PaletteEntry, kMaxPaletteSize> table{};
  std::ranges::copy(picture.palette, table.begin());
  for (const auto [red, green, blue] : table) file.PutBytes(std::array{red, green, blue});
}

void PutImage(NewFile& file, const IndexedPicture& picture) {
  file.PutByte(',');
  file.PutLe16(0);  // left, top
  file.PutLe16(0);
  file.PutLe16(picture.width);
  file.PutLe16(picture.height);
  file.PutByte(0);  // no colour table of its own, and not interlaced
  file.PutByte(kBitsPerPixel);

  CodeWriter codes(file);
  for (Pixels rest = picture.indices; !rest.empty();) rest = EncodeUntilFull(codes, rest);
  codes.PutEnd();
}

}  // namespace

void Gif_Write(NewFile& file, const IndexedPicture& picture) {
  file.PutText("GIF87a");
  PutScreenDescriptor(file, picture);
  PutImage(file, picture);
  file.PutByte(';');
}
