/*
 * Loads a window dump as a flat array of colours, row after row, which the other methods crop,
 * count or write out as a binary PPM. Crop and SavePpm rely on it holding width * height entries.
 */
#include "window/picture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "common/byte_order.h"
#include "common/text.h"
#include "support/files.h"

Picture Picture::FromXwd(const std::filesystem::path& path) {
  enum Field { HeaderSize = 0, Width = 4, Height = 5, ColorMapEntries = 19 };
  constexpr size_t kColorMapEntrySize = 12;
  const Bytes file = ReadFile(path);
  const auto field = [&](Field index) { return static_cast<int>(ReadBe32(file, index * 4)); };

  Picture picture{field(Width), field(Height), {}};
  picture.pixels.resize(picture.width * picture.height);
  // The pixels come after the header and the colour map: a 100-byte header and 256 entries put
  // them at 100 + 256 * 12 = 3172.
  std::memcpy(picture.pixels.data(),
              &file.at(field(HeaderSize) + field(ColorMapEntries) * kColorMapEntrySize),
              picture.pixels.size() * sizeof(uint32_t));
  // Clears the top byte so that it cannot make equal colours differ.
  for (uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  return picture;
}

Picture Picture::Crop(const Area& area) const {
  Picture part{area.width, area.height, {}};
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) part.pixels.push_back(At(area.x + x, area.y + y));
  }
  return part;
}

int Picture::Count(uint32_t color) const { return std::ranges::count(pixels, color); }

int Picture::ColorCount() const {
  return std::unordered_set<uint32_t>(pixels.begin(), pixels.end()).size();
}

void Picture::SavePpm(const std::filesystem::path& path) const {
  const std::string header = Text_Format("P6 %d %d 255\n", width, height);
  Bytes file(header.begin(), header.end());
  for (const uint32_t pixel : pixels) {
    // Red goes first; storing a byte keeps the low 8 bits, so 0x123456 gives 0x12, 0x34, 0x56.
    for (const int shift : {16, 8, 0}) file.push_back(pixel >> shift);
  }
  WriteFile(path, file);
}
