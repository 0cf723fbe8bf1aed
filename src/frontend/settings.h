// What Orvel remembers between runs, in $XDG_CONFIG_HOME/orvel/settings.ini. Each setting is a
// global of the module that reads it, whose initial value is the default.
#pragma once

#include <string>

// The folder or archive last selected in the disk manager, ending in '/'.
extern std::string g_diskManagerDir;

// Once, at start-up. A value that is missing, damaged or out of range keeps its default; one that
// is there and is not taken is reported with the files that could not be read, and stays in the
// file as it was written until the user sets that setting. A file that is there and cannot be read
// is reported alike, and gives the defaults.
void Settings_Load();

// The user has set the setting whose global this is, or has changed the ROM image list: it is
// saved from now on. What start-up said of a value that it did not take is withdrawn.
void Settings_ChosenAt(const void* global);
template <typename T>
void Settings_Chosen(const T& global) {
  Settings_ChosenAt(&global);
}

// Once, at a normal exit. A file that cannot be written is said so in a message box, with the
// reason. One that start-up could not read is left as it is; so is one that has been locked or
// replaced by what cannot be read since, with a message box that says why.
void Settings_Save();
