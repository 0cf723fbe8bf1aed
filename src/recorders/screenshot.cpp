/*
 * Turns the frame kept last into a numbered picture file. Screenshot_KeepFrame overwrites
 * g_lastFrame; Screenshot_Capture copies that aside, reduces it to 12-bit colours and builds the
 * palette from them, so frames kept afterwards leave the capture alone. Screenshot_Save then
 * writes from these shared arrays, and can do so more than once for one capture.
 */
#include "recorders/screenshot.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

#include "recorders/gif.h"
#include "recorders/tga.h"

namespace {

constexpr size_t kShotSize = size_t{kShotWidth} * kShotHeight;
constexpr size_t kSteColorCount = 4096;

std::array<uint16_t, kShotSize> g_lastFrame{};    // R5G6B5, as the machine drew it
std::array<uint16_t, kShotSize> g_shotCapture{};  // R5G6B5
std::array<uint16_t, kShotSize> g_shotPixels{};   // 0x0RGB

// The colours in the order in which they first appear, after black. The two tables are of use only
// while there are no more colours than a palette holds.
int g_shotColorCount = 1;
std::array<uint8_t, kSteColorCount> g_shotColorIndex{};
std::array<PaletteEntry, kMaxPaletteSize> g_shotPalette{};

void CopyFrame(FrameView frame) {
  for (int y = 0; y < kShotHeight; ++y) {
    // Only the left pixel of each doubled pair is taken.
    for (int x = 0; x < kShotWidth; ++x) g_lastFrame[y * kShotWidth + x] = frame.Row(y)[2 * x];
  }
}

// The top four bits of red, green and blue.
uint16_t Screenshot_To12Bit(uint16_t pixel) {
  // For example, 0xFD20 gives 0xF00 | 0x0A0 | 0x000 = 0xFA0.
  return (pixel >> 4 & 0xF00) | (pixel >> 3 & 0x0F0) | (pixel >> 1 & 0x00F);
}

PaletteEntry ToPaletteEntry(uint16_t color) {
  // A nibble of 0 gives 15 and one of 15 gives 255, so 0xFA0 becomes 255, 175, 15.
  const auto level = [](int nibble) -> uint8_t { return (nibble & 0xF) * 16 + 15; };
  return {level(color >> 8), level(color >> 4), level(color)};
}

int Screenshot_BuildPalette() {
  // Black is marked as used from the start, so it keeps index 0 and the zeroed first palette
  // entry, and never goes through ToPaletteEntry.
  std::bitset<kSteColorCount> used = 1;  // black
  int count = 1;
  for (const uint16_t color : g_shotPixels) {
    if (used[color]) continue;
    used[color] = true;
    if (count < kMaxPaletteSize) {
      g_shotColorIndex[color] = count;
      g_shotPalette[count] = ToPaletteEntry(color);
    }
    // Counting goes on past 256, as the count is what tells Screenshot_Save that the tables are
    // incomplete and must not be used.
    ++count;
  }
  return count;
}

std::vector<uint8_t> Screenshot_ToIndices() {
  std::vector<uint8_t> indices(kShotSize);
  std::ranges::transform(g_shotPixels, indices.begin(),
                         [](uint16_t color) { return g_shotColorIndex[color]; });
  return indices;
}

void WriteIndexed(NewFile& file, void (*write)(NewFile&, const IndexedPicture&)) {
  const std::vector<uint8_t> indices = Screenshot_ToIndices();
  write(file, {kShotWidth, kShotHeight, indices, std::span(g_shotPalette).first(g_shotColorCount)});
}

}  // namespace

void Screenshot_KeepFrame(FrameView frame) {
  if (frame.pixels != nullptr) CopyFrame(frame);
}

int Screenshot_Capture() {
  g_shotCapture = g_lastFrame;
  std::ranges::transform(g_shotCapture, g_shotPixels.begin(), Screenshot_To12Bit);
  g_shotColorCount = Screenshot_BuildPalette();
  return g_shotColorCount;
}

std::span<const uint16_t> Screenshot_Pixels() { return g_shotCapture; }

int Screenshot_ColorCount() { return g_shotColorCount; }

ScreenshotResult Screenshot_Save(bool wantGif) {
  const bool fitsPalette = g_shotColorCount <= kMaxPaletteSize;
  const std::string path =
      NewFile_FirstFreeName(kScreenshotFolder, "Orvel", wantGif && fitsPalette ? "gif" : "tga");
  NewFile file(path);
  if (fitsPalette) {
    WriteIndexed(file, wantGif ? Gif_Write : Tga_Write8);
  } else {
    Tga_Write16(file, {kShotWidth, kShotHeight, g_shotPixels});
  }
  // Commit comes before error() is read, since closing the file may be what fails.
  const bool saved = file.Commit();
  return {saved, path, file.error()};
}
