#include "frontend/settings.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "floppy/disk_image.h"
#include "frontend/absent_files.h"
#include "frontend/display.h"
#include "frontend/frame_end.h"
#include "frontend/input.h"
#include "frontend/rom_image_list.h"
#include "hardware/sound_mix.h"
#include "machine/machine.h"
#include "support/files.h"
#include "support/roms.h"

namespace {

using testing::HasSubstr;
using namespace std::string_literals;

constexpr const char* kFile = "orvel/settings.ini";

constexpr const char* kDefaults =
    "[ROMS] Count=0 "
    "[Graphics] SyncMode=1 FrameSkip=0 VideoDevice=0 VideoMode=0 VideoRefresh=0 "
    "[Machine] RAMSize=2 FastDisk=0 YMSound=1 bDACSound=1 bLowPass=1 bProfile=0 bSoundDebug=0 "
    "bUseJoystick=0 bUseTexture=0 bUseTextureFiltering=0 bDontShow=0 DiskSound=1 Machine=0 "
    "[Disks] DriveA= DriveB= Directory= ";

class SettingsTest : public testing::Test {
 protected:
  SettingsTest() {
    setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
    std::filesystem::create_directory("orvel");
  }

  static void Load(const std::string& text) {
    std::ofstream(kFile) << text;
    Settings_Load();
  }

  // The file that a save writes, on one line.
  static std::string Saved() {
    Settings_Save();
    return RunCommand(std::string("tr -d ' ' < ") + kFile + " | tr -s '\\n' ' '");
  }

  static std::string SavedAfresh() {
    std::filesystem::remove_all("orvel");
    return Saved();
  }

  ScratchFolder folder_;
};

TEST_F(SettingsTest, AFirstStartHasTheDefaults) {
  Settings_Load();
  EXPECT_EQ(SavedAfresh(), kDefaults);
}

TEST_F(SettingsTest, DamagedValuesAndFilesGiveTheDefaults) {
  Load(
      "[ROMS]\nCount=4294967295\n[Graphics]\nSyncMode=3\nFrameSkip=10\n"
      "[Machine]\nRAMSize=big\nYMSound=\nMachine=\n[Disks]\nDriveB=" +
      std::string(512, 'x'));
  std::string noise(100000, '\0');
  std::ranges::generate(noise, [random = std::mt19937()]() mutable { return random() % 255 + 1; });
  Load(noise);
  EXPECT_EQ(SavedAfresh(), kDefaults);
}

TEST_F(SettingsTest, EachFlagHasItsOwnName) {
  const std::pair<std::string, bool&> flags[] = {
      {"FastDisk", g_fastDisk},
      {"YMSound", g_ymSoundEnabled},
      {"bDacSound", g_dacSoundEnabled},
      {"bLowPass", g_lowPassEnabled},
      {"bProfile", g_profileEnabled},
      {"bSoundDebug", g_soundDebugEnabled},
      {"DiskSound", g_diskSoundEnabled},
      {"bDontShow", g_dontShowTextureWarning},
      {"bUseJoystick", g_useJoystick},
      {"bUseTexture", g_useTexture},
      {"bUseTextureFiltering", g_useTextureFiltering},
  };
  for (const auto& [name, flag] : flags) {
    Load("[Machine]\n" + name + "=0");
    EXPECT_FALSE(flag) << name;
    Load("[Machine]\n" + name + "=256");
    EXPECT_TRUE(flag) << name;
    EXPECT_THAT(Saved(), HasSubstr(" " + name + "=1 "));
  }
}

TEST_F(SettingsTest, AnyMachineButZeroIsAnSte) {
  for (const auto& [value, machine] : {std::pair{"0", kMachineStf},
                                       {"1", kMachineSte},
                                       {"2", kMachineSte},
                                       {"4294967295", kMachineSte}}) {
    g_machineType = kMachineStf;
    Load(std::string("[Machine]\nMachine=") + value);
    EXPECT_EQ(g_machineType, machine) << value;
  }
  EXPECT_THAT(Saved(), HasSubstr(" Machine=1 "));
}

TEST_F(SettingsTest, NumbersAndPathsAreLoadedAndKept) {
  Load(
      "[Graphics]\nSyncMode=2\nFrameSkip=9\nVideoDevice=3\nVideoMode=4\nVideoRefresh=75\n"
      "[Machine]\nRAMSize=7\nMachine=1\n[Disks]\nDriveA=/a.st\nDriveB=/b.st\nDirectory=/games/");
  EXPECT_EQ(g_syncMode, SyncMode::PcVerticalBlank);
  EXPECT_EQ(g_frameSkip, 9);
  EXPECT_EQ(g_ramSizeIndex, 3u);
  EXPECT_EQ(g_machineType, kMachineSte);
  EXPECT_EQ(g_driveAPath, "/a.st");
  EXPECT_EQ(g_diskManagerDir, "/games/");

  const std::string saved = SavedAfresh();
  EXPECT_THAT(saved, HasSubstr("SyncMode=2 FrameSkip=9 VideoDevice=3 VideoMode=4 VideoRefresh=75"));
  EXPECT_THAT(saved, HasSubstr("DriveA=/a.st DriveB=/b.st Directory=/games/"));
}

// Everything after a NUL byte is read, and each value that is there and not taken is named: on the
// disk manager's page for the disks, on the options page for the others.
TEST_F(SettingsTest, ANulByteHidesNothingAndEachValueNotTakenIsNamed) {
  Load(
      "[Machine]\nRAMSize=1\0\nFastDisk=1\nMachine=1\n[Graphics]\nFrameSkip=10\nSync\0Mode=2\n"
      "[ROMS]\nCount=x\n[Disks]\nDriveB=/b\0.st\nDirectory=/games/\n"s);
  EXPECT_TRUE(g_fastDisk);
  EXPECT_EQ(g_machineType, kMachineSte);
  EXPECT_EQ(g_diskManagerDir, "/games/");
  EXPECT_EQ(g_ramSizeIndex, 2u);
  EXPECT_EQ(g_absentFiles.romReport,
            "Not taken from the settings: Count=x. Not taken from the settings: FrameSkip=10. "
            "Not taken from the settings: RAMSize=1\\0. Not taken from the settings: "
            "Sync\\0Mode=2 (not a setting of Orvel).");
  EXPECT_EQ(g_absentFiles.diskReport, "Not taken from the settings: DriveB=/b\\0.st.");
  const std::string saved = Saved();
  EXPECT_THAT(saved, HasSubstr("RAMSize=2 FastDisk=1 "));
  EXPECT_THAT(saved, HasSubstr("Machine=1 "));
  EXPECT_THAT(saved, HasSubstr("[Disks] DriveB= Directory=/games/ "));
}

// Start-up puts Orvel's own disk in its place, and says why.
TEST_F(SettingsTest, ADriveAPathTooLongToTakeIsNamedAndKept) {
  const std::string path = "/" + std::string(600, 'x');
  Load("[Disks]\nDriveA=" + path);
  EXPECT_EQ(g_driveAPath, "");
  EXPECT_EQ(g_absentFiles.diskReport, "Unable to load " + path + ": the path is too long.");
  EXPECT_THAT(Saved(), HasSubstr(" DriveA=" + path + " "));
}

// A file that is gone may come back, as on a stick plugged in again; one that is no image will not.
TEST_F(SettingsTest, TheRomListKeepsItsOrderAndTheFilesThatAreGone) {
  WriteFile("first", TosImage());
  WriteFile("junk", Bytes{1, 2});
  WriteFile("last", TosImage());
  Load("[ROMS]\nCount=5\nROM0=first\nROM1=gone\nActive1=1\nROM2=junk\nROM4=last\nActive4=1");
  EXPECT_STREQ(g_romImageList.GetPath(g_romImageList.FindActive(false)), "last");
  EXPECT_EQ(g_absentFiles.romReport,
            "Not taken from the settings: ROM2=junk (Not a TOS or cartridge image). Missing, kept "
            "in the list: gone.");
  EXPECT_THAT(Saved(), HasSubstr("[ROMS] Count=3 ROM0=first Active0=0 ROM1=last Active1=1 "
                                 "ROM2=gone Active2=1 ["));

  WriteFile("gone", TosImage(kTosBase, 0x1E));
  g_romImageList.Add("gone");
  EXPECT_THAT(Saved(), HasSubstr("[ROMS] Count=3 ROM0=gone Active0=0 ROM1=first"));
}

// The user made another TOS active while the first was gone; its return must not undo that.
TEST_F(SettingsTest, AnImageThatComesBackDoesNotTakeTheActivePlaceOfAnother) {
  WriteFile("chosen", TosImage());
  WriteFile("back", TosImage(kTosBase, 0x1E));
  Load("[ROMS]\nCount=2\nROM0=chosen\nActive0=1\nROM1=back\nActive1=1");
  EXPECT_STREQ(g_romImageList.GetPath(g_romImageList.FindActive(false)), "chosen");
}

TEST_F(SettingsTest, ADiskThatDidNotLoadAtStartStaysInTheSettingsUntilDriveAChanges) {
  Load("[Disks]\nDriveA=/media/stick/game.st");
  g_driveAPath = "/usr/share/orvel/OrvelDefault.ST";  // what start-up put in its place
  AbsentFiles_NoteDriveA("/media/stick/game.st", "the file is missing.");
  EXPECT_THAT(Saved(), HasSubstr("DriveA=/media/stick/game.st "));
  AbsentFiles_DriveAChanged();
  EXPECT_THAT(Saved(), HasSubstr("DriveA=/usr/share/orvel/OrvelDefault.ST "));
}

}  // namespace
