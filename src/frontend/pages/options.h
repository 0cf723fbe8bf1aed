// What the options page does beyond setting a global, and how it words the ROM image list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

void Options_SetRamSize(uint32_t index);
void Options_StepFrameSkip(int step);
void Options_SetUseTexture(bool use);

// The files that Add left out and why, or the TOS image that Set Active could not load. Opening the
// page, and the next Add, Set Active or Delete, clear it.
extern std::string g_optionsError;

// The page's error line: g_optionsError, or else what start-up could not take, until the ROM image
// list is first changed and but for what the user has set since.
std::string Options_ErrorLine();

// Leaves out the files that the list refuses, and names them on the error line.
void Options_AddRomImages(const std::vector<std::string>& paths);

// Loads a TOS image at once; a cartridge goes in or out at the next start. Either way the machine
// gets a cold reset, and the image becomes the active one, but for a TOS image that is refused:
// the one that was active stays so, and stays loaded. An image that could not be read at start-up
// only says so.
void Options_SetActiveRomImage(int id);
// An image that could not be read at start-up leaves the settings too.
void Options_DeleteRomImage(int id);

struct RomListRow {
  int id;
  std::array<std::string, 7> cells;  // file name, type, base, version, date, country, active
  bool absent = false;               // could not be read at start-up; the type says why
};

// A row for each image, and for each that could not be read at start-up, sorted by file name.
std::vector<RomListRow> Options_RomListRows();
