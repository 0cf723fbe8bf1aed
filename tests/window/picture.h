// What was on the screen, or on a part of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct Area {
  int x;
  int y;
  int width;
  int height;
};

// Colours are 0xRRGGBB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  // From a file in the X window dump format, with 32 bits to a pixel.
  static Picture FromXwd(const std::filesystem::path& path);

  uint32_t At(int x, int y) const { return pixels.at(y * width + x); }
  Picture Crop(const Area& area) const;
  int Count(uint32_t color) const;
  int ColorCount() const;
  void SavePpm(const std::filesystem::path& path) const;

  bool operator==(const Picture&) const = default;
};
