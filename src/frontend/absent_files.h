// The disk and ROM images that the settings name but that could not be read at start-up: a stick
// that is not plugged in, a file that was moved. They are reported on their pages and on the screen
// at the first run, and stay in the settings until the user puts something else in their place, so
// that they come back once they can be read again. The other values of the settings that start-up
// could not take are reported alike. What the user has since put right is no longer reported.
#pragma once

#include <string>
#include <vector>

struct AbsentRomEntry {
  std::string path;
  bool active = false;
  int id = 0;  // for the options page's list; below any id that the ROM image list gives
};

struct AbsentFiles {
  std::string driveAPath;            // saved in place of the disk that drive A holds instead
  std::vector<AbsentRomEntry> roms;  // saved after the images that are listed
};

extern AbsentFiles g_absentFiles;

// The page whose error line tells of a value: the disk manager's for the disks, the options page's
// for the others.
enum class ReportPage { Disks, Options };

// Why the file cannot be read, as the pages say it: "the file is missing." when there is nothing at
// the path, else the system's reason ("Permission denied."), else `otherwise`.
std::string AbsentFiles_Reason(const std::string& path, const char* otherwise);
// The same of a disk image. An entry of an archive says the archive's reason, or else that it is
// missing from the archive.
std::string AbsentFiles_ImageReason(const std::string& path, const char* otherwise);
bool AbsentFiles_IsMissing(const std::string& path);

void AbsentFiles_NoteDriveA(const std::string& path, const std::string& reason);
// It goes before those noted earlier: start-up reads the list from its last entry to its first.
void AbsentFiles_NoteRom(const std::string& path, bool active);
// The settings file is there and could not be read, `why` in the system's words ("Permission
// denied"): the machine runs on the defaults, and the file is left as it is.
void AbsentFiles_NoteSettingsFile(const std::string& path, const std::string& why);

// A value that start-up did not take from the settings, and why when that is not plain.
void AbsentFiles_NoteSetting(const std::string& subkey, const std::string& name,
                             const std::string& value, const char* why = nullptr);
// An image that the settings list as `name` and that the ROM image list refuses for what it holds.
void AbsentFiles_NoteRefusedRom(const std::string& name, const std::string& path, const char* why);
// The user has set the value since.
void AbsentFiles_WithdrawSetting(const std::string& subkey, const std::string& name);

// The report for a page's error line: what start-up could not take, and has not been withdrawn.
std::string AbsentFiles_Report(ReportPage page);
// The page's error line has been used for something newer; the screen's notices stay.
void AbsentFiles_ClearReport(ReportPage page);

// The images that could not be read at start-up and that have not been added again since.
std::vector<AbsentRomEntry> AbsentFiles_Roms();
const AbsentRomEntry* AbsentFiles_FindRom(int id);
// The user deleted it from the list: it leaves the settings, and is no longer reported.
void AbsentFiles_ForgetRom(int id);

// The user inserted or ejected a disk.
void AbsentFiles_DriveAChanged();

// Puts a line for each file on the screen; only the first call does.
void AbsentFiles_ShowNotices();
