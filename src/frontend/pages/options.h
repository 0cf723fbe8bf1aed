// What the options page does beyond setting a global, and how it words the ROM image list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

void Options_SetRamSize(uint32_t index);
void Options_StepFrameSkip(int step);
void Options_SetUseTexture(bool use);

// Files that are no images, or are listed already, are left out without a word.
void Options_AddRomImages(const std::vector<std::string>& paths);

// Loads a TOS image at once; a cartridge goes in or out at the next start. Either way the machine
// gets a cold reset.
void Options_SetActiveRomImage(int id);

struct RomListRow {
  int id;
  std::array<std::string, 7> cells;  // file name, type, base, version, date, country, active
};

// A row for each image, sorted by file name.
std::vector<RomListRow> Options_RomListRows();
