#include "frontend/settings.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "common/text.h"
#include "floppy/disk_image.h"
#include "frontend/absent_files.h"
#include "frontend/display.h"
#include "frontend/fake_devices.h"
#include "frontend/frame_end.h"
#include "frontend/input.h"
#include "frontend/rom_image_list.h"
#include "hardware/sound_mix.h"
#include "machine/machine.h"
#include "platform/settings_store.h"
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

// The file, NUL bytes and all, without its spaces.
std::string ReadText(const std::filesystem::path& path) {
  const Bytes bytes = ReadFile(path);
  std::string text(bytes.begin(), bytes.end());
  std::erase(text, ' ');
  return text;
}

constexpr uid_t kNobody = 65534;

std::string ReadBytes(const std::filesystem::path& path) {
  const Bytes bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

ino_t FileNumber(const std::filesystem::path& path) {
  struct stat status = {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Mode 000, and ours to a user to whom permissions apply; tests run as root, who reads it anyway.
void Lock(const std::filesystem::path& folder) {
  std::filesystem::permissions(kFile, std::filesystem::perms::none);
  if (geteuid() == 0) RunCommand("chown -R 65534:65534 " + folder.string());
}

// A start and a Quit, in a process of their own as each start of Orvel is: the image list and what
// start-up noted begin empty.
void StartAndQuit(bool asNobody = false) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (asNobody && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    Settings_Load();
    Settings_Save();
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
}

// Damage of the kinds that editing by hand, a bad copy or a full disk does to a file.
std::string Damaged(std::string text, std::mt19937& random) {
  const std::string insertions[] = {"[",  "]", "=", "\0"s,      "\n",
                                    "\r", "%", ";", "[Graph\n", std::string(3000, 'y')};
  const auto at = [&] { return random() % (text.size() + 1); };
  for (int damage = 1 + random() % 4; damage > 0; --damage) {
    const size_t from = at();
    switch (random() % 4) {
      case 0:  // a byte changed
        if (from < text.size()) text[from] = static_cast<char>(random());
        break;
      case 1: text.resize(from); break;
      case 2: text.insert(from, text.substr(from, random() % (text.size() - from + 1))); break;
      default: text.insert(from, insertions[random() % std::size(insertions)]);
    }
  }
  return text;
}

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

// The texture flags are set by any number but 0, as they always were; the others by 1 alone.
TEST_F(SettingsTest, EachFlagHasItsOwnName) {
  const std::tuple<std::string, bool&, bool> flags[] = {
      {"FastDisk", g_fastDisk, false},
      {"YMSound", g_ymSoundEnabled, false},
      {"bDacSound", g_dacSoundEnabled, false},
      {"bLowPass", g_lowPassEnabled, false},
      {"bProfile", g_profileEnabled, false},
      {"bSoundDebug", g_soundDebugEnabled, false},
      {"DiskSound", g_diskSoundEnabled, false},
      {"bDontShow", g_dontShowTextureWarning, false},
      {"bUseJoystick", g_useJoystick, false},
      {"bUseTexture", g_useTexture, true},
      {"bUseTextureFiltering", g_useTextureFiltering, true},
  };
  for (const auto& [name, flag, anyNumberSets] : flags) {
    Load("[Machine]\n" + name + "=0");
    EXPECT_FALSE(flag) << name;
    Load("[Machine]\n" + name + "=1");
    EXPECT_TRUE(flag) << name;
    flag = false;
    Load("[Machine]\n" + name + "=256");
    EXPECT_EQ(flag, anyNumberSets) << name;
    EXPECT_THAT(Saved(), HasSubstr(" " + name + (anyNumberSets ? "=1 " : "=256 ")));
  }
}

// Each value that start-up does not take leaves its setting at the default, is named on its page's
// error line, and comes back from Quit as it was written; until the user sets it on a page.
TEST_F(SettingsTest, AValueThatIsNotTakenIsNamedAndKeptUntilItIsSet) {
  const std::string longPath = "/" + std::string(600, 'x');
  const std::tuple<const char*, const char*, std::string> values[] = {
      {"Graphics", "SyncMode", "3"},
      {"Graphics", "SyncMode", "x"},
      {"Graphics", "FrameSkip", "10"},
      {"Graphics", "FrameSkip", "-1"},
      {"Graphics", "VideoDevice", "x"},
      {"Graphics", "VideoMode", "4294967296"},
      {"Graphics", "VideoRefresh", "7.5"},
      {"Machine", "RAMSize", "9"},
      {"Machine", "RAMSize", "2MB"},
      {"Machine", "FastDisk", "2"},
      {"Machine", "YMSound", "2"},
      {"Machine", "bDACSound", "on"},
      {"Machine", "bLowPass", "2"},
      {"Machine", "bProfile", "2"},
      {"Machine", "bSoundDebug", "2"},
      {"Machine", "bUseJoystick", "2"},
      {"Machine", "bUseTexture", "yes"},
      {"Machine", "bUseTextureFiltering", "x"},
      {"Machine", "bDontShow", "2"},
      {"Machine", "DiskSound", "2"},
      {"Machine", "Machine", "7"},
      {"Machine", "Machine", "STE"},
      {"Disks", "DriveB", longPath},
      {"Disks", "Directory", longPath},
      {"ROMS", "Count", "x"},
      {"ROMS", "Count", "10001"},
  };
  for (const auto& [subkey, name, value] : values) {
    SCOPED_TRACE(std::string(name) + "=" + value);
    const std::string line = std::string(name) + "=" + value + "\n";
    Load(Text_Format("[%s]\n", subkey) + line);
    const ReportPage page = subkey == "Disks"s ? ReportPage::Disks : ReportPage::Options;
    EXPECT_THAT(AbsentFiles_Report(page), HasSubstr(std::string(name) + "=" + value.substr(0, 20)));
    Settings_Save();
    EXPECT_THAT(ReadText(kFile), HasSubstr(line));
    EXPECT_EQ(SavedAfresh(), kDefaults);  // the machine runs on the default meanwhile
  }
}

// Setting it to the default, which it has already, counts too.
TEST_F(SettingsTest, ASettingSetOnAPageReplacesTheValueNotTaken) {
  Load("[Machine]\nMachine=7\nRAMSize=9\nYMSound=2\n");
  EXPECT_EQ(g_machineType, kMachineStf);
  EXPECT_EQ(g_ramSizeIndex, 2u);
  EXPECT_TRUE(g_ymSoundEnabled);
  Settings_Chosen(g_machineType);
  g_ymSoundEnabled = false;
  Settings_Chosen(g_ymSoundEnabled);
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Options), "Not taken from the settings: RAMSize=9.");
  const std::string saved = Saved();
  EXPECT_THAT(saved, HasSubstr(" RAMSize=9 "));
  EXPECT_THAT(saved, HasSubstr(" YMSound=0 "));
  EXPECT_THAT(saved, HasSubstr(" Machine=0 "));
}

TEST_F(SettingsTest, NumbersAndPathsAreLoadedAndKept) {
  Load(
      "[Graphics]\nSyncMode=2\nFrameSkip=9\nVideoDevice=3\nVideoMode=4\nVideoRefresh=75\n"
      "[Machine]\nRAMSize=3\nMachine=1\n[Disks]\nDriveA=/a.st\nDriveB=/b.st\nDirectory=/games/");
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
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Options),
            "Not taken from the settings: Count=x. Not taken from the settings: FrameSkip=10. "
            "Not taken from the settings: RAMSize=1\\0. Not taken from the settings: "
            "Sync\\0Mode=2 (not a setting of Orvel).");
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Disks), "Not taken from the settings: DriveB=/b\\0.st.");
  // What was not taken is written back as it was, NUL bytes and all.
  Settings_Save();
  const std::string saved = ReadText(kFile);
  EXPECT_THAT(saved, HasSubstr("RAMSize=1\0\nFastDisk=1\nMachine=1\n"s));
  EXPECT_THAT(saved, HasSubstr("FrameSkip=10\nSync\0Mode=2\n"s));
  EXPECT_THAT(saved, HasSubstr("[ROMS]\nCount=x\n"));
  EXPECT_THAT(saved, HasSubstr("DriveB=/b\0.st\nDirectory=/games/\n"s));
}

// Start-up puts Orvel's own disk in its place, and says why.
TEST_F(SettingsTest, ADriveAPathTooLongToTakeIsNamedAndKept) {
  const std::string path = "/" + std::string(600, 'x');
  Load("[Disks]\nDriveA=" + path);
  EXPECT_EQ(g_driveAPath, "");
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Disks),
            "Unable to load " + path + ": the path is too long.");
  EXPECT_THAT(Saved(), HasSubstr(" DriveA=" + path + " "));
}

// A file that is gone may come back, as on a stick plugged in again; one that is no image will not.
TEST_F(SettingsTest, TheRomListKeepsItsOrderAndTheFilesThatAreGone) {
  WriteFile("first", TosImage());
  WriteFile("junk", Bytes{1, 2});
  WriteFile("last", TosImage());
  const std::string written =
      "[ROMS]\nCount=5\nROM0=first\nROM1=gone\nActive1=1\nROM2=junk\nROM4=last\nActive4=1\n";
  Load(written);
  EXPECT_STREQ(g_romImageList.GetPath(g_romImageList.FindActive(false)), "last");
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Options),
            "Not taken from the settings: ROM2=junk (Not a TOS or cartridge image). Missing, kept "
            "in the list: gone.");
  // Until the list is changed, the file keeps the image that was not taken.
  Settings_Save();
  EXPECT_THAT(ReadText(kFile), HasSubstr(written));

  Settings_Chosen(g_romImageList);
  EXPECT_THAT(Saved(), HasSubstr("[ROMS] Count=3 ROM0=first Active0=0 ROM1=last Active1=1 "
                                 "ROM2=gone Active2=1 "));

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

// A file that start-up cannot read is left as it is, without a word at Quit; what start-up did not
// take from one that it read comes back from Quit as it was written, once.
TEST_F(SettingsTest, QuitKeepsWhatStartUpCouldNotTakeAndWritesItOnce) {
  WriteFile("tos.img", TosImage());
  const std::string notes = "[Notes]\nText = " + std::string(1536 << 10, 'x') + "\n";
  const std::string huge = "[Notes]\nText = " + std::string(RegKey::kMaxFileSize, 'x') + "\n";
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> saved;  // none: the file is not written at all
    bool locked = false;
  };
  const Case cases[] = {
      {"unreadable", "[Machine]\nRAMSize = 3\n", {}, /*locked=*/true},
      {"over 1 MB", notes + "[Machine]\nRAMSize = 3\n", {notes, "[Machine]\nRAMSize = 3\n"}},
      {"over the limit", "[Machine]\nRAMSize = 3\n" + huge, {}},
      {"a header without its bracket",
       "[Graph\nSyncMode = 2\n[Machine]\nRAMSize = 3\n",
       {"[Graph\nSyncMode = 2\n\n\n[Machine]\nRAMSize = 3\n", "[Graphics]\nSyncMode = 1\n"}},
      {"a line without an equals sign",
       "[Machine]\nRAMSize 3\n",
       {"[Machine]\nRAMSize 3\nRAMSize = 2\n"}},
      {"two images that cannot be read",
       "[ROMS]\nCount = 3\nROM0 = /media/stick/first.img\nActive0 = 1\n"
       "ROM1 = /media/stick/second.img\nROM2 = tos.img\n",
       {"Count = 3\nROM0 = tos.img\nActive0 = 0\nROM1 = /media/stick/first.img\nActive1 = 1\n"
        "ROM2 = /media/stick/second.img\nActive2 = 0\n"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    WriteFile(kFile, Bytes(test.file.begin(), test.file.end()));
    if (test.locked) Lock(folder_.path());
    const ino_t written = FileNumber(kFile);
    StartAndQuit(test.locked);
    const std::string once = ReadBytes(kFile);
    if (test.saved.empty()) {
      EXPECT_TRUE(once == test.file);
      EXPECT_EQ(FileNumber(kFile), written);
    }
    for (const std::string& part : test.saved) EXPECT_THAT(once, HasSubstr(part));
    StartAndQuit(test.locked);
    EXPECT_TRUE(ReadBytes(kFile) == once);
  }
}

// It is named with the system's reason, and the machine runs on the defaults.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNamedWithItsReason) {
  const std::string path = (folder_.path() / kFile).string();
  std::filesystem::create_directory(kFile);
  Settings_Load();
  std::filesystem::remove(kFile);
  std::ofstream(kFile) << "[Machine]\nRAMSize = 3\n" << std::string(RegKey::kMaxFileSize, ';');
  Settings_Load();
  std::ofstream(kFile) << "[Machine]\nRAMSize = 3\n";
  Lock(folder_.path());
  const bool root = geteuid() == 0;
  ASSERT_TRUE(!root || seteuid(kNobody) == 0);
  Settings_Load();
  ASSERT_TRUE(!root || seteuid(0) == 0);
  EXPECT_EQ(g_ramSizeIndex, 2u);
  const std::string kept = ", the defaults are used and the file is kept: " + path + ".";
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Options),
            "Is a directory" + kept + " Too large" + kept + " Permission denied" + kept);
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Disks), "");
}

// Read at start-up, then locked while Orvel ran: Quit says why it saves nothing, and writes
// nothing.
TEST_F(SettingsTest, AFileLockedWhileOrvelRunsIsKeptAtQuit) {
  const std::string path = (folder_.path() / kFile).string();
  const std::string file = "[Machine]\nRAMSize = 3\n[Mine]\nColour = red\n";
  Load(file);
  Lock(folder_.path());
  const BoxLog log;
  const bool root = geteuid() == 0;
  ASSERT_TRUE(!root || seteuid(kNobody) == 0);
  Settings_Save();
  ASSERT_TRUE(!root || seteuid(0) == 0);
  EXPECT_THAT(log.boxes, testing::ElementsAre("Settings Error...: Unable to save the settings: "
                                              "Permission denied, the file is kept.\n" +
                                              path));
  EXPECT_TRUE(ReadBytes(kFile) == file);
}

// Once Orvel has written the file, a start and a Quit that change nothing write it byte for byte.
TEST_F(SettingsTest, AQuitThatChangesNothingWritesTheSameFile) {
  WriteFile("tos.img", TosImage());
  const std::string settings =
      "[ROMS]\nCount = 3\nROM0 = tos.img\nActive0 = 1\nROM1 = /media/stick/first.img\n"
      "ROM2 = /media/stick/second.img\nActive2 = 0\n[Graphics]\nSyncMode = 2\nFrameSkip = 3\n"
      "; mine\n[Machine]\nRAMSize = 1\nMachine = 1\nbUseTexture = 5\n[Disks]\n"
      "DriveA = /media/stick/game.st\nDirectory = /games/%41 100%/\n[Notes]\nText = a=b\n";
  std::mt19937 random(30);
  for (int i = 0; i < 200; ++i) {
    const std::string file = Damaged(settings, random);
    WriteFile(kFile, Bytes(file.begin(), file.end()));
    StartAndQuit();
    const std::string once = ReadBytes(kFile);
    StartAndQuit();
    ASSERT_EQ(ReadBytes(kFile), once)
        << "damaged file " << i << ": " << testing::PrintToString(file);
  }
}

}  // namespace
