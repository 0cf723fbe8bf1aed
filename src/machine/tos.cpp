/*
 * Images are read whole into a buffer, checked, and only then copied byte by byte through
 * StoreSwapped into the machine's memory. A TOS goes to g_romBase, is mapped at the base its
 * header names, and has its first bytes repeated at g_ramBase. A cartridge goes to g_cartBase.
 */
#include "machine/tos.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/byte_order.h"
#include "common/file.h"
#include "hardware/memory_block.h"
#include "machine/io_bus.h"
#include "machine/memory_map.h"

bool g_tosLoaded = false;

namespace {

using Image = std::optional<std::vector<uint8_t>>;

Image ReadIfItFits(const std::filesystem::path& path, size_t capacity) {
  // Asking for one byte more than fits gives a long file away: with a capacity of 4, 5 bytes are
  // refused and 4 pass.
  Image image = File_Read(path, capacity + 1);
  if (image && image->size() > capacity) image.reset();
  return image;
}

void CopySwapped(std::span<const uint8_t> bytes, uint8_t* memory) {
  for (size_t at = 0; at < bytes.size(); ++at) StoreSwapped(memory, at, bytes[at]);
}

}  // namespace

bool Tos_CanBeMapped(uint32_t base, size_t size) {
  // The size must not exceed kIoAreaStart, or the subtraction would wrap round; Tos_LoadImage has
  // already capped it at kRomAreaSize.
  return base % 2 == 0 && base >= kMaxRamSize && base <= kIoAreaStart - size;
}

size_t Tos_RomSize(uint32_t base) {
  constexpr uint32_t kStfRomBase = 0xFC0000;
  constexpr uint32_t kStfRomSize = 0x30000;
  constexpr uint32_t kSteRomBase = 0xE00000;
  if (base == kStfRomBase) return kStfRomSize;
  return base == kSteRomBase ? kRomAreaSize : 0;
}

TosLoadError Tos_LoadImage(const std::filesystem::path& path) {
  g_tosLoaded = false;
  const Image image = File_Read(path, kRomAreaSize + 1);
  if (!image) return TosLoadError::Unreadable;
  if (image->size() > kRomAreaSize) return TosLoadError::TooLarge;
  if (image->size() < kTosHeaderSize) return TosLoadError::TooShort;
  const uint32_t base = ReadBe32(*image, kTosBaseAddressOffset);
  if (!Tos_CanBeMapped(base, image->size())) return TosLoadError::Unmappable;

  CopySwapped(*image, g_romBase);
  MemoryMap_MoveRom(base, image->size());
  // Must follow CopySwapped, since it copies from g_romBase. Those bytes are already swapped, so a
  // plain copy keeps their order.
  Tos_CopyResetVectors();
  g_tosLoaded = true;
  return TosLoadError::None;
}

void Tos_CopyResetVectors() { std::copy_n(g_romBase, kResetVectorsSize, g_ramBase); }

void Cartridge_Remove() { std::fill_n(g_cartBase, kCartridgeSize, 0xFF); }

void Cartridge_LoadImage(const std::filesystem::path& path) {
  // Clearing first also leaves 0xFF behind an image that is shorter than the slot.
  Cartridge_Remove();
  File_LoadSwapped(path, {g_cartBase, kCartridgeSize});
}

int File_LoadSwapped(const std::filesystem::path& path, std::span<uint8_t> destination) {
  // An odd destination counts as one byte less: in 5 bytes, swapping would put byte 4 at index 5,
  // past the end.
  const Image image = ReadIfItFits(path, destination.size() & ~size_t{1});
  if (!image) return -1;
  CopySwapped(*image, destination.data());
  return image->size();
}
