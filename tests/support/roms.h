// The smallest TOS image that the ROM image list takes: a branch over its header, the header's
// base address, and zeros to the size of the ROM that the base names.
#pragma once

#include <algorithm>
#include <cstdint>

#include "machine/tos.h"
#include "support/files.h"

inline constexpr uint32_t kTosBase = 0xFC0000;

inline Bytes TosImage(uint32_t base = kTosBase, uint8_t headerLength = 0x2E) {
  Bytes image(std::max(kTosHeaderSize, Tos_RomSize(base)));
  image[0] = 0x60;
  image[1] = headerLength;
  for (int i = 0; i < 4; ++i) image[8 + i] = static_cast<uint8_t>(base >> (24 - 8 * i));
  return image;
}
