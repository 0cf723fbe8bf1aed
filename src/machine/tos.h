// Loads the operating system and the cartridge into the machine's ROM areas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

inline constexpr size_t kTosHeaderSize = 64;
inline constexpr size_t kTosBaseAddressOffset = 8;  // a long: where the image is mapped

extern bool g_tosLoaded;

// A ROM lies between the RAM and the I/O area, on a word.
bool Tos_CanBeMapped(uint32_t base, size_t size);

// The ROM that a TOS's base address names: 192 KB at 0xFC0000, as an STF has, and 256 KB at
// 0xE00000, as an STE has. 0 for another base, whose ROM has no known size.
size_t Tos_RomSize(uint32_t base);

enum class TosLoadError { None, Unreadable, TooLarge, TooShort, Unmappable };

// Loads a TOS image, maps it where its header says, and sets g_tosLoaded. An image that is refused
// changes no memory, and the result says why. Reset the machine afterwards.
TosLoadError Tos_LoadImage(const std::filesystem::path& path);

// Puts the ROM's first bytes at address 0, where the CPU looks for them at a reset.
void Tos_CopyResetVectors();

// An empty slot reads as 0xFF; so does all of it when the image is unreadable or too long.
void Cartridge_Remove();
void Cartridge_LoadImage(const std::filesystem::path& path);

// Reads a whole file into word-swapped memory and gives its length; -1, with nothing written, when
// it is unreadable or does not fit.
int File_LoadSwapped(const std::filesystem::path& path, std::span<uint8_t> destination);
