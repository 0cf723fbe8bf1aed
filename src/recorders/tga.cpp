#include "recorders/tga.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

enum class ImageType : uint8_t { TrueColor = 2, RunLengthMapped = 9 };

constexpr size_t kLongestPacket = 128;
constexpr uint8_t kRunPacket = 0x80;

void PutHeader(NewFile& file, ImageType type, uint16_t width, uint16_t height, size_t colors) {
  const bool mapped = type == ImageType::RunLengthMapped;
  file.PutByte(0);  // no identification text
  file.PutByte(mapped ? 1 : 0);
  file.PutByte(static_cast<uint8_t>(type));
  file.PutLe16(0);  // the colour map: first entry, entries, bits in each
  file.PutLe16(colors);
  file.PutByte(mapped ? 24 : 0);
  file.PutLe16(0);  // the origin
  file.PutLe16(0);
  file.PutLe16(width);
  file.PutLe16(height);
  file.PutByte(mapped ? 8 : 16);
  file.PutByte(0);  // no alpha, and the bottom row comes first
}

template <typename Pixel>
std::vector<Pixel> BottomUp(std::span<const Pixel> pixels, size_t width) {
  std::vector<Pixel> flipped;
  flipped.reserve(pixels.size());
  for (; !pixels.empty(); pixels = pixels.first(pixels.size() - width)) {
    flipped.insert(flipped.end(), pixels.end() - width, pixels.end());
  }
  return flipped;
}

// Each nibble goes to the top of a field of five bits.
uint16_t To555(uint16_t color) {
  return (color & 0xF00) << 3 | (color & 0x0F0) << 2 | (color & 0x00F) << 1;
}

void PutLiterals(NewFile& file, std::span<const uint8_t> bytes) {
  for (size_t at = 0; at < bytes.size(); at += kLongestPacket) {
    const size_t count = std::min(bytes.size() - at, kLongestPacket);
    file.PutByte(count - 1);
    file.PutBytes(bytes.subspan(at, count));
  }
}

void PutRun(NewFile& file, uint8_t byte, size_t length) {
  for (size_t at = 0; at < length; at += kLongestPacket) {
    file.PutByte(kRunPacket | (std::min(length - at, kLongestPacket) - 1));
    file.PutByte(byte);
  }
}

// A packet never holds pixels of two rows, for a reader may decode one row at a time. A row's last
// packet is always a run, if only of one byte.
void PutRowPackets(NewFile& file, std::span<const uint8_t> row) {
  auto literals = row.begin();
  for (auto run = row.begin(); run != row.end();) {
    const auto end = std::find_if(run, row.end(), [&](uint8_t index) { return index != *run; });
    if (end - run > 1 || end == row.end()) {
      PutLiterals(file, {literals, run});
      PutRun(file, *run, end - run);
      literals = end;
    }
    run = end;
  }
}

void Tga_WriteRle(NewFile& file, std::span<const uint8_t> indices, size_t width) {
  for (size_t at = 0; at < indices.size(); at += width) {
    PutRowPackets(file, indices.subspan(at, width));
  }
}

}  // namespace

void Tga_Write16(NewFile& file, const TrueColorPicture& picture) {
  PutHeader(file, ImageType::TrueColor, picture.width, picture.height, 0);
  for (const uint16_t color : BottomUp(picture.pixels, picture.width)) file.PutLe16(To555(color));
}

void Tga_Write8(NewFile& file, const IndexedPicture& picture) {
  PutHeader(file, ImageType::RunLengthMapped, picture.width, picture.height,
            picture.palette.size());
  for (const auto [red, green, blue] : picture.palette) {
    file.PutBytes(std::array{blue, green, red});
  }
  Tga_WriteRle(file, BottomUp(picture.indices, picture.width), picture.width);
}
