#include "frontend/settings.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "common/text.h"
#include "floppy/disk_image.h"
#include "frontend/absent_files.h"
#include "frontend/display.h"
#include "frontend/frame_end.h"
#include "frontend/input.h"
#include "frontend/rom_image_list.h"
#include "hardware/sound_mix.h"
#include "machine/machine.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "platform/user_folders.h"

std::string g_diskManagerDir;

namespace {

constexpr size_t kMaxPathLength = 511;
constexpr uint32_t kMaxRamSizeIndex = 3;
constexpr uint32_t kMaxRomCount = 10000;  // so that a damaged count cannot stall the start
constexpr uint32_t kFlagMax = 1;

// Stored, and used by nothing.
uint32_t g_videoDevice = 0;
uint32_t g_videoMode = 0;
uint32_t g_videoRefresh = 0;
std::string g_driveBPath;

struct Setting {
  const char* subkey;
  const char* name;
  const void* global;
  bool (*load)(const RegKey& key, const char* name);  // false for a value that is not taken
  void (*save)(RegKey& key, const char* name);
};

// A number or an enumeration up to `max`, or a flag, 0 or 1. A texture flag is set by any number
// but 0, as its value has always been read.
template <auto& global, auto max = kFlagMax>
constexpr Setting Dword(const char* subkey, const char* valueName) {
  return {subkey, valueName, &global,
          [](const RegKey& key, const char* name) {
            const std::optional<uint32_t> value = key.FindDword(name);
            if (!value || *value > static_cast<uint32_t>(max)) return !key.Has(name);
            global = static_cast<std::remove_reference_t<decltype(global)>>(*value);
            return true;
          },
          [](RegKey& key, const char* name) { key.SetDword(name, static_cast<uint32_t>(global)); }};
}

template <std::string& global>
bool LoadPath(const RegKey& key, const char* name) {
  const std::optional<std::string> path = key.GetString(name, kMaxPathLength);
  if (path) global = *path;
  return path || !key.Has(name);
}

template <std::string& global>
constexpr Setting Path(const char* subkey, const char* valueName) {
  return {subkey, valueName, &global, LoadPath<global>,
          [](RegKey& key, const char* name) { key.SetString(name, global); }};
}

// A disk that did not load at start-up is saved in place of the one that stands in for it; so is
// a path too long to be taken, which start-up treats alike.
constexpr Setting DriveA() {
  Setting setting = Path<g_driveAPath>("Disks", "DriveA");
  setting.load = [](const RegKey& key, const char* name) {
    const std::optional<std::string> path = key.GetString(name, SIZE_MAX);
    if (!path || path->size() <= kMaxPathLength) return LoadPath<g_driveAPath>(key, name);
    AbsentFiles_NoteDriveA(*path, "the path is too long.");
    return true;
  };
  setting.save = [](RegKey& key, const char* name) {
    const std::string& absent = g_absentFiles.driveAPath;
    key.SetString(name, absent.empty() ? g_driveAPath : absent);
  };
  return setting;
}

constexpr Setting kSettings[] = {
    Dword<g_syncMode, SyncMode::PcVerticalBlank>("Graphics", "SyncMode"),
    Dword<g_frameSkip, kMaxFrameSkip>("Graphics", "FrameSkip"),
    Dword<g_videoDevice, UINT32_MAX>("Graphics", "VideoDevice"),
    Dword<g_videoMode, UINT32_MAX>("Graphics", "VideoMode"),
    Dword<g_videoRefresh, UINT32_MAX>("Graphics", "VideoRefresh"),
    Dword<g_ramSizeIndex, kMaxRamSizeIndex>("Machine", "RAMSize"),
    Dword<g_fastDisk>("Machine", "FastDisk"),
    Dword<g_ymSoundEnabled>("Machine", "YMSound"),
    Dword<g_dacSoundEnabled>("Machine", "bDACSound"),
    Dword<g_lowPassEnabled>("Machine", "bLowPass"),
    Dword<g_profileEnabled>("Machine", "bProfile"),
    Dword<g_soundDebugEnabled>("Machine", "bSoundDebug"),
    Dword<g_useJoystick>("Machine", "bUseJoystick"),
    Dword<g_useTexture, UINT32_MAX>("Machine", "bUseTexture"),
    Dword<g_useTextureFiltering, UINT32_MAX>("Machine", "bUseTextureFiltering"),
    Dword<g_dontShowTextureWarning>("Machine", "bDontShow"),
    Dword<g_diskSoundEnabled>("Machine", "DiskSound"),
    Dword<g_machineType, kMachineSte>("Machine", "Machine"),
    DriveA(),
    Path<g_driveBPath>("Disks", "DriveB"),
    Path<g_diskManagerDir>("Disks", "Directory"),
};

constexpr const char* kRomSubkey = "ROMS";

// The settings whose values start-up did not take, and that the file keeps as they were written
// until the user sets them. The ROM list's whole subkey is kept alike until the list is changed.
std::vector<const Setting*> g_keptSettings;
bool g_romListKept = false;
// The file is there and start-up could not read it: Quit must not put the defaults in its place.
bool g_fileKept = false;

bool IsKept(const Setting& setting) {
  return std::ranges::find(g_keptSettings, &setting) != g_keptSettings.end();
}

std::string RomPathName(int index) { return Text_Format("ROM%d", index); }
std::string RomActiveName(int index) { return Text_Format("Active%d", index); }

void NoteNotTaken(const RegKey& key, const std::string& subkey, const std::string& name,
                  const char* why = nullptr) {
  AbsentFiles_NoteSetting(RegKey::Shown(subkey), RegKey::Shown(name), key.Raw(name), why);
  if (Text_EqualsIgnoringCase(subkey, kRomSubkey)) g_romListKept = true;
}

// A file that cannot be read now may come back; one that the list refuses for what it holds is
// named and left out. An image listed twice is kept once, and nothing of it is lost.
void LoadRomImage(const RegKey& key, int index) {
  const std::string name = RomPathName(index);
  const std::optional<std::string> path = key.GetString(name, SIZE_MAX);
  if (!path) {
    if (key.Has(name)) NoteNotTaken(key, kRomSubkey, name);
    return;
  }
  const int id = g_romImageList.Add(*path);
  const std::string activeName = RomActiveName(index);
  const std::optional<uint32_t> activeValue = key.FindDword(activeName);
  if (!activeValue && key.Has(activeName)) NoteNotTaken(key, kRomSubkey, activeName);
  const bool active = activeValue.value_or(0) != 0;
  const RomImageRefusal refusal =
      id == RomImageList::kNoImage ? g_romImageList.Check(*path) : RomImageRefusal::None;
  if (refusal == RomImageRefusal::Unreadable) {
    AbsentFiles_NoteRom(*path, active);
  } else if (refusal != RomImageRefusal::None && refusal != RomImageRefusal::Listed) {
    AbsentFiles_NoteRefusedRom(name, *path, RomImage_RefusalReason(refusal));
    g_romListKept = true;
  } else if (active && id != RomImageList::kNoImage) {
    g_romImageList.ToggleActive(id);
  }
}

// From the last entry to the first, since each image that is added goes to the head. Gives the
// number of entries that were read.
int LoadRomImages(RegKey& key) {
  key.OpenSubkey(kRomSubkey);
  std::optional<uint32_t> stored = key.FindDword("Count");
  if (stored > kMaxRomCount) stored.reset();
  if (!stored && key.Has("Count")) NoteNotTaken(key, kRomSubkey, "Count");
  const int count = static_cast<int>(stored.value_or(0));
  for (int index = count - 1; index >= 0; --index) LoadRomImage(key, index);
  return count;
}

// "ROM3" or "Active3", of an entry below `count`.
bool IsRomEntryName(const std::string& name, int count) {
  const size_t digits = name.find_first_of("0123456789");
  if (digits == std::string::npos) return false;
  int index = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + digits, end, index);
  return error == std::errc() && stop == end && index < count &&
         (Text_EqualsIgnoringCase(name, RomPathName(index)) ||
          Text_EqualsIgnoringCase(name, RomActiveName(index)));
}

bool IsRead(const std::string& subkey, const std::string& name, int romCount) {
  if (Text_EqualsIgnoringCase(subkey, kRomSubkey)) {
    return Text_EqualsIgnoringCase(name, "Count") || IsRomEntryName(name, romCount);
  }
  return std::ranges::any_of(kSettings, [&](const Setting& setting) {
    return Text_EqualsIgnoringCase(subkey, setting.subkey) &&
           Text_EqualsIgnoringCase(name, setting.name);
  });
}

// Such as one whose name a NUL byte has damaged, or that another version of Orvel wrote. It stays
// in the file.
void NoteUnknownValues(RegKey& key, int romCount) {
  for (const auto& [subkey, name] : key.Names()) {
    if (IsRead(subkey, name, romCount)) continue;
    key.OpenSubkey(subkey);
    NoteNotTaken(key, subkey, name, "not a setting of Orvel");
  }
}

void SaveRomImages(RegKey& key) {
  key.EmptySubkey(kRomSubkey);
  key.OpenSubkey(kRomSubkey);
  const std::vector<AbsentRomEntry> absent = AbsentFiles_Roms();
  const int listed = g_romImageList.Count();
  key.SetDword("Count", listed + absent.size());
  for (int index = 0; index < listed; ++index) {
    const int id = g_romImageList.IdAt(index);
    key.SetString(RomPathName(index), g_romImageList.GetPath(id));
    key.SetDword(RomActiveName(index), g_romImageList.IsActive(id));
  }
  for (size_t i = 0; i < absent.size(); ++i) {
    key.SetString(RomPathName(listed + i), absent[i].path);
    key.SetDword(RomActiveName(listed + i), absent[i].active);
  }
}

std::filesystem::path SettingsFile() { return UserFolders_Config() / "settings.ini"; }

void ShowSaveFailure(const std::string& why) {
  MessageBox_Show(
      "Settings Error...",
      Text_Format("Unable to save the settings: %s.\n%s", why.c_str(), SettingsFile().c_str()),
      MessageKind::Error);
}

}  // namespace

void Settings_Load() {
  g_keptSettings.clear();
  g_romListKept = false;
  RegKey key(SettingsFile());
  g_fileKept = !key.WhyUnread().empty();
  if (g_fileKept) AbsentFiles_NoteSettingsFile(SettingsFile(), key.WhyUnread());
  const int romCount = LoadRomImages(key);
  for (const Setting& setting : kSettings) {
    key.OpenSubkey(setting.subkey);
    if (setting.load(key, setting.name)) continue;
    NoteNotTaken(key, setting.subkey, setting.name);
    g_keptSettings.push_back(&setting);
  }
  NoteUnknownValues(key, romCount);
}

void Settings_ChosenAt(const void* global) {
  if (global == &g_romImageList) {
    g_romListKept = false;
    return;
  }
  const auto chosen = std::ranges::find(g_keptSettings, global, &Setting::global);
  if (chosen == g_keptSettings.end()) return;
  AbsentFiles_WithdrawSetting((*chosen)->subkey, (*chosen)->name);
  g_keptSettings.erase(chosen);
}

// A value that the file keeps is written only when it has gone from the file meanwhile.
void Settings_Save() {
  if (g_fileKept) return;
  RegKey key(SettingsFile());
  // It was read at start-up, and has been locked or replaced since: what it holds now is not ours
  // to write over.
  if (!key.WhyUnread().empty()) return ShowSaveFailure(key.WhyUnread() + ", the file is kept");
  if (!g_romListKept || !key.HasSubkey(kRomSubkey)) SaveRomImages(key);
  for (const Setting& setting : kSettings) {
    key.OpenSubkey(setting.subkey);
    if (!IsKept(setting) || !key.Has(setting.name)) setting.save(key, setting.name);
  }
  const std::string failure = key.Commit();
  if (!failure.empty()) ShowSaveFailure(failure);
}
