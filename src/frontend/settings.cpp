#include "frontend/settings.h"

#include <algorithm>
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
constexpr uint32_t kRamSizeIndexMask = 3;
constexpr uint32_t kMaxRomCount = 10000;  // so that a damaged count cannot stall the start

// Stored, and used by nothing.
uint32_t g_videoDevice = 0;
uint32_t g_videoMode = 0;
uint32_t g_videoRefresh = 0;
std::string g_driveBPath;

struct Setting {
  const char* subkey;
  const char* name;
  void (*load)(const RegKey& key, const char* name);
  void (*save)(RegKey& key, const char* name);
};

// A number, an enumeration, or a flag, which any number but 0 sets.
template <auto& global, auto max = UINT32_MAX>
constexpr Setting Dword(const char* subkey, const char* valueName) {
  return {subkey, valueName,
          [](const RegKey& key, const char* name) {
            const uint32_t value = key.GetDword(name, static_cast<uint32_t>(global));
            if (value > static_cast<uint32_t>(max)) return;
            global = static_cast<std::remove_reference_t<decltype(global)>>(value);
          },
          [](RegKey& key, const char* name) { key.SetDword(name, static_cast<uint32_t>(global)); }};
}

template <std::string& global>
constexpr Setting Path(const char* subkey, const char* valueName) {
  return {subkey, valueName,
          [](const RegKey& key, const char* name) {
            global = key.GetString(name, kMaxPathLength).value_or(global);
          },
          [](RegKey& key, const char* name) { key.SetString(name, global); }};
}

// A disk that did not load at start-up is saved in place of the one that stands in for it.
constexpr Setting DriveA() {
  Setting setting = Path<g_driveAPath>("Disks", "DriveA");
  setting.save = [](RegKey& key, const char* name) {
    const std::string& absent = g_absentFiles.driveAPath;
    key.SetString(name, absent.empty() ? g_driveAPath : absent);
  };
  return setting;
}

constexpr Setting kSettings[] = {
    Dword<g_syncMode, SyncMode::PcVerticalBlank>("Graphics", "SyncMode"),
    Dword<g_frameSkip, kMaxFrameSkip>("Graphics", "FrameSkip"),
    Dword<g_videoDevice>("Graphics", "VideoDevice"),
    Dword<g_videoMode>("Graphics", "VideoMode"),
    Dword<g_videoRefresh>("Graphics", "VideoRefresh"),
    Dword<g_ramSizeIndex>("Machine", "RAMSize"),
    Dword<g_fastDisk>("Machine", "FastDisk"),
    Dword<g_ymSoundEnabled>("Machine", "YMSound"),
    Dword<g_dacSoundEnabled>("Machine", "bDACSound"),
    Dword<g_lowPassEnabled>("Machine", "bLowPass"),
    Dword<g_profileEnabled>("Machine", "bProfile"),
    Dword<g_soundDebugEnabled>("Machine", "bSoundDebug"),
    Dword<g_useJoystick>("Machine", "bUseJoystick"),
    Dword<g_useTexture>("Machine", "bUseTexture"),
    Dword<g_useTextureFiltering>("Machine", "bUseTextureFiltering"),
    Dword<g_dontShowTextureWarning>("Machine", "bDontShow"),
    Dword<g_diskSoundEnabled>("Machine", "DiskSound"),
    Dword<g_machineType>("Machine", "Machine"),
    DriveA(),
    Path<g_driveBPath>("Disks", "DriveB"),
    Path<g_diskManagerDir>("Disks", "Directory"),
};

constexpr const char* kRomSubkey = "ROMS";

std::string RomPathName(int index) { return Text_Format("ROM%d", index); }
std::string RomActiveName(int index) { return Text_Format("Active%d", index); }

// From the last entry to the first, since each image that is added goes to the head.
void LoadRomImages(RegKey& key) {
  key.OpenSubkey(kRomSubkey);
  const int count = static_cast<int>(std::min(key.GetDword("Count", 0), kMaxRomCount));
  for (int index = count - 1; index >= 0; --index) {
    const auto path = key.GetString(RomPathName(index), RomImageList::kMaxPathLength);
    if (!path) continue;
    const int id = g_romImageList.Add(*path);
    const bool active = key.GetDword(RomActiveName(index), 0) != 0;
    if (id == RomImageList::kNoImage &&
        g_romImageList.Check(*path) == RomImageRefusal::Unreadable) {
      AbsentFiles_NoteRom(*path, active);
    } else if (active) {
      g_romImageList.ToggleActive(id);
    }
  }
}

void SaveRomImages(RegKey& key) {
  key.DeleteSubkey(kRomSubkey);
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

}  // namespace

void Settings_Load() {
  RegKey key(SettingsFile());
  LoadRomImages(key);
  for (const Setting& setting : kSettings) {
    key.OpenSubkey(setting.subkey);
    setting.load(key, setting.name);
  }
  g_ramSizeIndex &= kRamSizeIndexMask;
  if (g_machineType != kMachineStf) g_machineType = kMachineSte;
}

void Settings_Save() {
  RegKey key(SettingsFile());
  SaveRomImages(key);
  for (const Setting& setting : kSettings) {
    key.OpenSubkey(setting.subkey);
    setting.save(key, setting.name);
  }
  const std::string failure = key.Commit();
  if (failure.empty()) return;
  MessageBox_Show(
      "Settings Error...",
      Text_Format("Unable to save the settings: %s.\n%s", failure.c_str(), SettingsFile().c_str()),
      MessageKind::Error);
}
