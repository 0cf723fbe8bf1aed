#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "common/byte_order.h"
#include "support/full_disk.h"
#include "window/driver.h"

namespace {

using testing::HasSubstr;
using namespace std::string_literals;

constexpr std::string_view kGreeting = "Hello from the archive";
constexpr size_t kGreetingOffset = 0x40;  // where the test card finds it on a disk

constexpr uint32_t kSelectionColor = 0x36468C;
constexpr uint32_t kValueColor = 0xF0F2FF;
constexpr Area kGeometryValues = {628, 390, 30, 56};
constexpr Area kPreview = {48, 130, 400, 300};
constexpr uint32_t kErrorColor = 0xF4707A;
constexpr uint32_t kWellColor = 0x0A0B14;
constexpr uint32_t kBoxColor = 0x191C2E;
constexpr Area kDiskError = {276, 312, 508, 18};
constexpr Area kFormatValue = {498, 371, 280, 18};  // inside the card's border
constexpr Area kFileNameValue = {498, 352, 280, 18};
constexpr Area kSelectedCard = {276, 342, 508, 114};
constexpr Area kOptionsError = {336, 560, 448, 18};
constexpr Area kImageList = {276, 100, 508, 220};
constexpr Area kChooserPath = {240, 146, 440, 24};  // inside the dialog, whose shade fades in
constexpr Area kChooserList = {116, 176, 568, 290};
constexpr Area kNotices = {0, 32, 800, 16};      // the third line of messages
constexpr Area kNoticeLines = {0, 32, 800, 96};  // all but the floppy's and the profile's
constexpr Area kSoundStatus = {16, 544, 464, 40};
constexpr Area kShotCaption = {16, 78, 464, 18};
constexpr Area kTree = {16, 106, 244, 352};
constexpr uint32_t kWarningColor = 0xF4C062;
constexpr Area kMachineNote = {368, 105, 200, 16};  // beside "Machine"
constexpr Area kRamNote = {368, 157, 200, 16};      // beside "RAM Size"

constexpr int RowY(int firstRowY, int row) { return firstRowY + 21 * row; }
constexpr int TreeY(int row) { return RowY(117, row); }
constexpr int ImageY(int row) { return RowY(138, row); }
constexpr int ChooserY(int row) { return RowY(188, row); }
constexpr int RomY(int row) { return RowY(424, row); }

// A new user's first time with Orvel, and the start after it.
class Pages : public WindowTest {
 protected:
  void MakeFiles() {
    const std::filesystem::path build = std::filesystem::path(ORVEL_PROGRAM).parent_path();
    Bytes disk = ReadFile(build / "OrvelDefault.ST");
    std::ranges::copy(kGreeting, disk.begin() + kGreetingOffset);
    WriteFile("GAME.ST", disk);
    RunCommand("mkdir games roms && zip -qm games/set.zip GAME.ST && touch roms/notes.txt");
    WriteFile("roms/cartridge.stc", Bytes{0xAB, 0xCD, 0xEF, 0x42});
    WriteFile("roms/tos.img", ReadFile(build / "OrvelDefault.ROM"));
    WriteFile("OrvelDefault.ROM", Bytes{});  // so that only the user's ROM can run
  }

  // The first rows of the user's ROM folder, as the file chooser lists it.
  void AddRoms(int lastRow) {
    Press(MenuButton::Options);
    Click(64, 570);  // Add
    Type("~/roms");
    Keys("Return");
    Click(300, ChooserY(0));
    Xdotool("keydown shift");
    Click(300, ChooserY(lastRow));
    Xdotool("keyup shift");
    Click(532, 528);  // Open
  }

  void ChooseRom() {
    AddRoms(2);
    Click(100, RomY(0));
    Click(272, 570);  // Delete: the cartridge
    Click(100, RomY(0));
    Keys("alt+s");  // Set Active
  }

  void ChangeOptions() {
    Click(450, 136);  // STE
    Click(519, 187);  // 4MB
    Click(450, 291);  // Ultra Fast
    Click(600, 159);  // STE DAC, which the STE has just enabled
    Click(241, 193);  // more frame skip, which is disabled
  }

  void InsertDiskFromArchive() {
    Press(MenuButton::DiskManager);
    Click(32, TreeY(0));   // expand Home
    Click(46, TreeY(1));   // expand games
    Click(150, TreeY(2));  // set.zip
    Click(400, ImageY(0));
    WaitUntil("the geometry", [&] { return Screen(kGeometryValues).Count(kValueColor) > 0; });
    Click(168, 560);  // Insert
  }

  void RunUntilTheDiskIsRead() {
    RunMachine();
    WaitForCard(&CardReadings::disk, std::string(kGreeting));
  }

  void SaveScreenshot() {
    WaitUntil("the preview", [&] { return Screen(kPreview).ColorCount() > 16; });
    Click(644, 143);  // Save Screenshot
  }

  void ExpectCompleteFiles() {
    EXPECT_EQ(RunCommand("identify -format '%m %wx%h' shot/Orvel_000.gif"), "GIF 400x300");
    const Bytes wav = ReadFile("sound/song_000.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(ReadLe32(wav, 40), wav.size() - 44);
  }

  void ExpectSettingsKept() {
    const std::string home = folder();
    for (const std::string& line : {"ROM0 = " + home + "/roms/tos.img",
                                    "DriveA = " + home + "/games/set.zip/GAME.ST",
                                    {"Count = 1"},
                                    {"Machine = 1"},
                                    {"RAMSize = 3"},
                                    {"FastDisk = 1"},
                                    {"bDACSound = 0"},
                                    {"FrameSkip = 0"}}) {
      EXPECT_THAT(ReadSettings(), HasSubstr(line));
    }
  }
};

TEST_F(Pages, FromAnEmptyListToARecordedGameAndBack) {
  MakeFiles();
  Start();
  ChooseRom();
  ChangeOptions();
  InsertDiskFromArchive();
  Press(MenuButton::Recorder);
  Click(644, 414);  // Start Recording
  RunUntilTheDiskIsRead();
  StopMachine();
  SaveScreenshot();
  Quit();
  ExpectCompleteFiles();
  ExpectSettingsKept();

  Start();
  WaitUntil("the archive", [&] { return Screen().At(240, TreeY(2)) == kSelectionColor; });
  RunUntilTheDiskIsRead();
  StopMachine();
  Quit();
  ExpectSettingsKept();
}

// A header that promises 80 tracks, and no track behind it.
TEST_F(Pages, AFailedInsertKeepsTheDiskInDriveAAndSaysWhy) {
  Bytes damaged = {0x0E, 0x0F, 0, 9, 0, 1, 0, 0, 0, 79};
  damaged.resize(400000);
  std::filesystem::create_directory("games");
  WriteFile("games/cut.msa", damaged);
  Start();
  Click(32, TreeY(0));   // expand Home
  Click(150, TreeY(1));  // games
  Click(400, ImageY(0));
  EXPECT_EQ(Screen(kDiskError).Count(kErrorColor), 0);
  Click(168, 560);  // Insert
  WaitUntil("the reason", [&] { return Screen(kDiskError).Count(kErrorColor) > 0; });

  RunMachine();
  WaitForCard(&CardReadings::disk, "Hello from the floppy!");  // the default disk's
  StopMachine();
  Quit();
  EXPECT_THAT(ReadSettings(), HasSubstr("OrvelDefault.ST\n"));
}

class RomPages : public Pages {
 protected:
  void MakeRoms() {
    RunCommand("mkdir roms");
    WriteFile("roms/notes.txt", Bytes{'h', 'i'});
    WriteFile("roms/tos.img", DefaultRom());
    WriteFile("OrvelDefault.ROM", Bytes{});  // so that only the user's ROM could run
  }

  static Bytes DefaultRom() {
    return ReadFile(std::filesystem::path(ORVEL_PROGRAM).parent_path() / "OrvelDefault.ROM");
  }

  bool ShowsError() const { return Screen(kOptionsError).Count(kErrorColor) > 0; }
};

TEST_F(RomPages, AddNamesTheFileThatItLeftOut) {
  MakeRoms();
  Start();
  AddRoms(1);
  WaitUntil("the file left out", [&] { return ShowsError(); });
  Click(100, RomY(0));  // the TOS image was added
  Keys("alt+d");
  WaitUntil("the line to clear", [&] { return !ShowsError(); });
}

// The image has changed since it was added: a header that maps it at 0, over the RAM. The TOS that
// was active stays so, and the machine runs on it.
TEST_F(RomPages, ATosThatIsRefusedAtSetActiveLeavesTheActiveOne) {
  MakeRoms();
  WriteFile("roms/later.img", DefaultRom());
  const std::string roms = folder() / "roms";
  WriteSettings("[ROMS]\nCount = 2\nROM0 = " + roms + "/tos.img\nActive0 = 1\nROM1 = " + roms +
                "/later.img\n");
  Start();
  Bytes atZero = DefaultRom();
  std::fill_n(atZero.begin() + 8, 4, 0);
  WriteFile("roms/later.img", atZero);
  Press(MenuButton::Options);
  WaitForTab(Tab::Options);
  Click(100, RomY(0));  // later.img
  EXPECT_FALSE(ShowsError());
  Keys("alt+s");  // Set Active
  WaitUntil("the reason", [&] { return ShowsError(); });

  RunMachine();
  WaitForCard(&CardReadings::disk, "Hello from the floppy!");
  StopMachine();
  Quit();
  EXPECT_THAT(ReadSettings(),
              HasSubstr("/tos.img\nActive0 = 1\nROM1 = " + roms + "/later.img\nActive1 = 0\n"));
}

// The smallest box that holds every pixel in which the two pictures differ.
Area Difference(const Picture& before, const Picture& after) {
  int left = after.width, top = after.height, right = -1, bottom = -1;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      if (before.At(x, y) == after.At(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// A folder of junk chosen whole: the report of what Add left out, and its tooltip, fit the window.
TEST_F(RomPages, ThousandsOfRefusedFilesAreCountedAndTheirLineCanBeHovered) {
  RunCommand("mkdir junk && cd junk && seq -f 'junk-%04g.bin' 0 4999 | xargs touch");
  Start();
  Press(MenuButton::Options);
  Click(450, 136);  // STE, to be saved at the end
  Click(64, 570);   // Add
  Type("~/junk");
  Keys("Return");
  Click(300, ChooserY(0));
  Keys("Home shift+End");
  Click(532, 528);  // Open
  WaitUntil("the files left out", [&] { return ShowsError(); });

  const Picture before = WaitForStill(kWholeWindow);
  const Picture after = WaitForChange(kWholeWindow, [&] { Xdotool("mousemove 560 569"); });
  const Area tooltip = Difference(before, after);
  EXPECT_FALSE(orvel().ExitCode().has_value());
  EXPECT_GT(tooltip.y, 0);
  EXPECT_LT(tooltip.y + tooltip.height, kWholeWindow.height);
  EXPECT_LT(tooltip.height, 480);
  Quit();
  EXPECT_THAT(ReadSettings(), HasSubstr("Machine = 1\n"));
}

// A stick that is not plugged in: start-up says what is missing, and forgets none of it.
TEST_F(RomPages, AMissingDiskAndRomAreNamedAtStartAndKeptInTheSettings) {
  const std::string stick = folder() / "stick";
  WriteSettings(SettingsWithRom(stick + "/tos.img") + "[Disks]\nDriveA = " + stick + "/game.st\n");
  Start();
  WaitUntil("the missing disk", [&] { return Screen(kDiskError).Count(kErrorColor) > 0; });
  Press(MenuButton::Options);
  WaitUntil("the missing ROM", [&] { return ShowsError(); });

  RunMachine();  // on Orvel's own ROM and disk
  WaitUntil("the notices", [&] { return Screen(kNotices).Count(0xFFFFFF) > 0; });
  StopMachine();
  Quit();
  for (const std::string& line :
       {"ROM0 = " + stick + "/tos.img\nActive0 = 1\n", "DriveA = " + stick + "/game.st\n"}) {
    EXPECT_THAT(ReadSettings(), HasSubstr(line));
  }
}

// An image that cannot be opened says why when it is selected, instead of "Unknown image format.":
// one that cannot be read, and one in a folder of an archive.
TEST_F(Pages, AnImageThatCannotBeOpenedSaysWhyWhenSelected) {
  RunCommand(
      "mkdir -p games/sub && head -c 1000 /dev/zero > games/junk.st && "
      "cp games/junk.st games/locked.st && chmod 000 games/locked.st && "
      "cp games/junk.st games/sub/game.st && cd games && zip -qrm set.zip sub");
  StartAsUser();
  const Picture none = WaitForStill(kFormatValue);
  Picture format = none;
  const auto formatOf = [&](int row) {
    format = WaitForChangeFrom(kFormatValue, format, [&] { Click(400, ImageY(row)); });
    return format;
  };
  Click(32, TreeY(0));   // expand Home
  Click(46, TreeY(1));   // expand games: set.zip
  Click(150, TreeY(1));  // games: junk.st, locked.st
  const Picture unknown = formatOf(0);
  const Picture unreadable = formatOf(1);
  EXPECT_NE(unreadable, unknown);
  Click(150, TreeY(2));  // set.zip: sub/game.st, and no image selected
  WaitUntil("the card to empty", [&] { return Screen(kFormatValue) == none; });
  format = none;
  const Picture inFolder = formatOf(0);
  EXPECT_NE(inFolder, unknown);
  EXPECT_NE(inFolder, unreadable);
}

// A folder and an archive made while Orvel runs, seen when their folder is opened again; the
// folder that was chosen stays so on its new row.
TEST_F(Pages, AFolderMadeWhileOrvelRunsAppearsWhenItsFolderIsOpenedAgain) {
  RunCommand("mkdir -p games/set1");
  Start();
  Click(32, TreeY(0));   // expand Home: games
  Click(46, TreeY(1));   // expand games: set1
  Click(150, TreeY(2));  // set1
  WaitUntil("set1 chosen", [&] { return Screen().At(240, TreeY(2)) == kSelectionColor; });
  RunCommand("mkdir games/new && touch games/new.zip");
  WaitForChange(kTree, [&] { Click(46, TreeY(1)); });  // close games
  Click(46, TreeY(1));                                 // and open it again: new, new.zip, set1
  WaitUntil("set1 on its new row", [&] { return Screen().At(240, TreeY(4)) == kSelectionColor; });
  const Picture tree = WaitForStill(kTree);
  EXPECT_NE(tree.At(240 - kTree.x, TreeY(2) - kTree.y), kSelectionColor);
  Click(150, TreeY(2));  // new
  WaitUntil("new chosen", [&] { return Screen().At(240, TreeY(2)) == kSelectionColor; });
}

// An insert that failed, then another archive: the card is as empty as at the start, and the
// reason has gone with the archive that it was about.
TEST_F(Pages, AnotherArchiveClearsTheSelectedImageAndTheError) {
  Bytes damaged = {0x0E, 0x0F, 0, 9, 0, 1, 0, 0, 0, 79};
  damaged.resize(400000);
  WriteFile("cut.msa", damaged);
  RunCommand(
      "mkdir games && cp cut.msa b.msa && "
      "zip -qm games/a.zip cut.msa && zip -qm games/b.zip b.msa");
  Start();
  const Picture emptyCard = WaitForStill(kSelectedCard);
  InsertDiskFromArchive();  // a.zip
  WaitUntil("the reason", [&] { return Screen(kDiskError).Count(kErrorColor) > 0; });

  Click(150, TreeY(3));  // b.zip
  WaitUntil("the empty card", [&] { return Screen(kSelectedCard) == emptyCard; });
  EXPECT_EQ(Screen(kDiskError).Count(kErrorColor), 0);
  Click(168, 560);  // Insert, with nothing selected to fail again
  Click(400, ImageY(0));
  WaitUntil("the geometry", [&] { return Screen(kGeometryValues).Count(kValueColor) > 0; });
  EXPECT_EQ(Screen(kDiskError).Count(kErrorColor), 0);
}

// How far from the left a line of text reaches on its ground, the colour that most of it has.
int TextWidth(const Picture& line) {
  std::map<uint32_t, int> counts;
  for (const uint32_t pixel : line.pixels) ++counts[pixel];
  const auto most = [](const auto& a, const auto& b) { return a.second < b.second; };
  const uint32_t ground = std::ranges::max_element(counts, most)->first;
  int width = 0;
  for (int y = 0; y < line.height; ++y) {
    for (int x = width; x < line.width; ++x) {
      if (line.At(x, y) != ground) width = x + 1;
    }
  }
  return width;
}

Picture Columns(const Picture& line, int x, int width) {
  return line.Crop({x, 0, width, line.height});
}

// Whether the last `width` columns of the text are drawn further left in the line too.
bool EndIsRepeated(const Picture& line, int width) {
  const int end = TextWidth(line);
  const Picture tail = Columns(line, end - width, width);
  for (int x = 0; x < end - width; ++x) {
    if (Columns(line, x, width) == tail) return true;
  }
  return false;
}

// The archive is locked once it has been listed. The image is named for the reason that the page
// should give, so that the page itself draws the words to compare with: the format field begins as
// the file name does, and the error line ends as the name begins.
TEST_F(Pages, AnImageInAnArchiveThatCannotBeReadSaysTheSystemsReason) {
  RunCommand(
      "mkdir games && head -c 1000 /dev/zero > 'Permission denied.st' && "
      "zip -qm games/set.zip 'Permission denied.st'");
  StartAsUser();
  Click(32, TreeY(0));  // expand Home
  Click(46, TreeY(1));  // expand games
  WaitForChange(kImageList, [&] { Click(150, TreeY(2)); });
  RunCommand("chmod 000 games/set.zip");
  WaitForChange(kFormatValue, [&] { Click(400, ImageY(0)); });
  const Picture shown = Screen();
  const Picture format = shown.Crop(kFormatValue);
  const int width = TextWidth(format);
  EXPECT_GT(width, 0);
  EXPECT_EQ(Columns(format, 0, width), Columns(shown.Crop(kFileNameValue), 0, width));

  Click(168, 560);  // Insert
  WaitUntil("the reason", [&] { return Screen(kDiskError).Count(kErrorColor) > 0; });
  EXPECT_TRUE(EndIsRepeated(WaitForStill(kDiskError), width));
}

// The system that a Run starts has looked for the machine, so the page says when it sees another.
TEST_F(Pages, TheMachineAndItsRamSayWhenTheRunningSystemSeesAChange) {
  Start();
  Press(MenuButton::Options);
  WaitForTab(Tab::Options);
  for (const Area& note : {kMachineNote, kRamNote}) {
    EXPECT_EQ(WaitForStill(note).Count(kWarningColor), 0);
  }
  RunMachine();
  StopMachine();
  WaitForTab(Tab::Options);
  for (const Area& note : {kMachineNote, kRamNote}) {
    WaitUntil("the note", [&] { return Screen(note).Count(kWarningColor) > 0; });
  }
}

// A settings file that a NUL byte has damaged, and a drive A path too long to take: what follows
// the NUL is read, and each value that is not taken is named on its page and on the screen.
TEST_F(RomPages, ValuesThatAreNotTakenAreNamedAndTheRestIsKept) {
  const std::string longPath = "/" + std::string(600, 'x') + ".st";
  WriteSettings("[Machine]\nRAMSize = 1\0\nFastDisk = 1\n[Disks]\nDriveA = "s + longPath + "\n");
  Start();
  WaitUntil("the drive A path", [&] { return Screen(kDiskError).Count(kErrorColor) > 0; });
  Press(MenuButton::Options);
  WaitUntil("the RAM size", [&] { return ShowsError(); });
  RunMachine();  // on Orvel's own disk
  WaitUntil("the notices", [&] { return Screen(kNotices).Count(0xFFFFFF) > 0; });
  StopMachine();
  Quit();
  for (const std::string& line : {"FastDisk = 1\n"s, "DriveA = " + longPath + "\n"}) {
    EXPECT_THAT(ReadSettings(), HasSubstr(line));
  }
}

// The settings keep it for when it comes back; the list shows it, so that the user can let it go.
TEST_F(RomPages, AMissingRomIsListedAndDeleteTakesItOutOfTheSettings) {
  MakeRoms();
  const std::string stick = folder() / "stick";
  const std::string roms = folder() / "roms";
  WriteSettings("[ROMS]\nCount = 2\nROM0 = " + roms + "/tos.img\nROM1 = " + stick +
                "/gone.img\nActive1 = 1\n");
  Start();
  Press(MenuButton::Options);
  WaitUntil("the missing ROM", [&] { return ShowsError(); });
  const Area rows = {16, RomY(0) - 10, 768, 42};
  const Picture listed = WaitForStill(rows);
  Click(100, RomY(0));  // gone.img, before tos.img
  Keys("alt+d");
  WaitUntil("the line to clear", [&] { return !ShowsError(); });
  EXPECT_NE(WaitForStill(rows), listed);
  Quit();
  EXPECT_THAT(ReadSettings(), HasSubstr("[ROMS]\nCount = 1\nROM0 = " + roms + "/tos.img\n"));
}

// The file has gone since it was listed. The machine, which had run on, runs on as it was.
TEST_F(RomPages, ASetActiveThatIsRefusedDoesNotResetTheMachine) {
  MakeRoms();
  WriteFile("roms/vanish.img", DefaultRom());
  const std::string roms = folder() / "roms";
  WriteSettings("[ROMS]\nCount = 2\nROM0 = " + roms + "/tos.img\nActive0 = 1\nROM1 = " + roms +
                "/vanish.img\n");
  Start();
  RunMachine();
  WaitForCard(&CardReadings::disk, "Hello from the floppy!");  // a key before that is lost
  Keys("a");
  WaitForCard(&CardReadings::lastKey, "$1E");
  const int frame = WaitForFrame(0);
  StopMachine();
  std::filesystem::remove("roms/vanish.img");
  Press(MenuButton::Options);
  WaitForTab(Tab::Options);
  Click(100, RomY(1));  // vanish.img, after tos.img
  Keys("alt+s");        // Set Active
  WaitUntil("the reason", [&] { return ShowsError(); });

  RunMachine();
  WaitForFrame(frame + 1);
  WaitForCard(&CardReadings::lastKey, "$1E");  // a reset would have put $00
  StopMachine();
  Quit();
  EXPECT_THAT(ReadSettings(), HasSubstr("/tos.img\nActive0 = 1\n"));
}

// A piece of a TOS image would run on into zeros, behind a black window. It is refused at Add and
// at start-up, said so, and Orvel's own ROM runs in its place.
TEST_F(RomPages, ATosCutShortIsRefusedAndTheTestCardRuns) {
  RunCommand("mkdir roms");
  Bytes piece = DefaultRom();
  piece.resize(4096);
  WriteFile("roms/piece.img", piece);
  const std::string path = folder() / "roms/piece.img";
  WriteSettings(SettingsWithRom(path));
  Start();
  Press(MenuButton::Options);
  WaitUntil("the TOS not taken", [&] { return ShowsError(); });

  RunMachine();
  WaitForCard(&CardReadings::disk, "Hello from the floppy!");
  WaitUntil("the notice", [&] { return Screen(kNotices).Count(0xFFFFFF) > 0; });
  StopMachine();

  Click(64, 570);  // Add
  Type("~/roms");
  Keys("Return");
  Click(300, ChooserY(0));
  Click(532, 528);  // Open
  WaitUntil("the file left out", [&] { return ShowsError(); });
  Quit();
  EXPECT_THAT(ReadSettings(), HasSubstr("ROM0 = " + path + "\nActive0 = 1\n"));
}

// Values out of range come back from Quit as they were written, but for the one set on the page.
TEST_F(RomPages, SettingsThatAreNotTakenComeBackUnchanged) {
  WriteSettings("[Machine]\nMachine = 7\nRAMSize = 9\nYMSound = 2\nDiskSound = 5\n");
  Start();
  Press(MenuButton::Options);
  WaitUntil("the values not taken", [&] { return ShowsError(); });
  Click(450, 136);  // STE
  Quit();
  for (const char* line : {"Machine = 1\n", "RAMSize = 9\n", "YMSound = 2\n", "DiskSound = 5\n"}) {
    EXPECT_THAT(ReadSettings(), HasSubstr(line));
  }
}

// What the user has deleted before the first run is not said to be missing at it.
TEST_F(RomPages, ARomDeletedBeforeTheFirstRunIsNotReportedThere) {
  MakeRoms();
  const std::string roms = folder() / "roms";
  WriteSettings("[ROMS]\nCount = 2\nROM0 = " + roms +
                "/tos.img\nActive0 = 1\nROM1 = " + (folder() / "stick").string() + "/gone.img\n");
  Start();
  Press(MenuButton::Options);
  WaitUntil("the missing ROM", [&] { return ShowsError(); });
  Click(100, RomY(0));  // gone.img, before tos.img
  Keys("alt+d");
  WaitUntil("the line to clear", [&] { return !ShowsError(); });

  RunMachine();
  WaitForCard(&CardReadings::disk, "Hello from the floppy!");
  EXPECT_EQ(Screen(kNoticeLines).Count(0xFFFFFF), 0);
  StopMachine();
  Quit();
}

// A settings file that its user cannot read is left as it is, with its reason on the options page
// and on the screen. Once it can be read: all of a large one, a header without its bracket and
// images on a stick that is not plugged in come back from each Quit as they were written.
TEST_F(RomPages, SettingsThatCannotBeReadAreLeftAsTheyAre) {
  RunCommand("mkdir roms");
  WriteFile("roms/tos.img", DefaultRom());
  const std::string stick = folder() / "stick";
  const std::string written =
      "[Graph\nSyncMode = 2\n[Notes]\nText = " + std::string(1536 << 10, 'x') +
      "\n[ROMS]\nCount = 3\nROM0 = " + stick + "/first.img\nROM1 = " + stick +
      "/second.img\nROM2 = " + (folder() / "roms/tos.img").string() + "\nActive2 = 1\n";
  WriteSettings(written);
  const std::filesystem::path settings = folder() / ".config/orvel/settings.ini";
  std::filesystem::permissions(settings, std::filesystem::perms::none);
  StartAsUser();
  Press(MenuButton::Options);
  WaitUntil("the reason", [&] { return ShowsError(); });
  RunMachine();  // on Orvel's own ROM
  WaitUntil("the notice", [&] { return Screen(kNotices).Count(0xFFFFFF) > 0; });
  StopMachine();
  Quit();
  EXPECT_TRUE(ReadSettings() == written);
  EXPECT_EQ(std::filesystem::status(settings).permissions(), std::filesystem::perms::none);

  std::filesystem::permissions(settings, std::filesystem::perms::owner_read);
  RunCommand("chown nobody " + settings.string());
  Start();
  Quit();
  const std::string once = ReadSettings();
  for (const std::string& part :
       {"[Graph\nSyncMode = 2\n\n\n[Notes]\nText = " + std::string(1536 << 10, 'x') + "\n",
        "ROM0 = " + (folder() / "roms/tos.img").string() + "\nActive0 = 1\nROM1 = " + stick +
            "/first.img\nActive1 = 0\nROM2 = " + stick + "/second.img\n"}) {
    EXPECT_THAT(once, HasSubstr(part));
  }
  Start();
  Quit();
  EXPECT_TRUE(ReadSettings() == once);
}

// A settings folder that its user cannot write to: Quit says so, and why, before the program ends.
TEST_F(Pages, SettingsThatCannotBeSavedAreSaidSoAtQuit) {
  WriteSettings("[Machine]\nMachine = 0\n");
  StartAsUser();
  Press(MenuButton::Options);
  Click(450, 136);  // STE, which cannot be saved
  RunCommand("chmod a-w " + (folder() / ".config/orvel").string());
  Press(MenuButton::Quit);
  Keys("y");
  WaitForOutput(orvel(), "[Settings Error...] Unable to save the settings: Permission denied.");
  WaitUntil("its box", [&] { return Screen().At(400, 300) == kBoxColor; });
  EXPECT_FALSE(orvel().ExitCode().has_value());
  Click(400, 300);  // the box has a window of its own: the keys go where the pointer is
  Keys("Return");
  EXPECT_EQ(WaitForExit(orvel()), 0);
  EXPECT_THAT(ReadSettings(), HasSubstr("Machine = 0\n"));
}

// Each empty list says why it is empty, in words of its own.
TEST_F(Pages, AFolderThatCannotBeReadAndAFileThatIsNoZipSaySo) {
  RunCommand("mkdir empty locked && chmod 000 locked && echo junk > fake.zip");
  StartAsUser();
  Click(32, TreeY(0));  // expand Home: empty, fake.zip, locked
  const auto listOf = [&](int row) {
    return WaitForChange(kImageList, [&] { Click(150, TreeY(row)); });
  };
  const Picture nothingHere = listOf(1);
  EXPECT_NE(listOf(2), nothingHere);  // fake.zip
  EXPECT_NE(listOf(3), nothingHere);  // locked

  Press(MenuButton::Options);
  WaitForTab(Tab::Options);
  Click(64, 570);  // Add
  WaitUntil("the file chooser", [&] { return Screen().At(400, 250) == kWellColor; });
  const auto chooserIn = [&](const std::string& folder) {
    WaitForChange(kChooserPath, [&] {
      Type(folder);
      Keys("Return");
    });
    return WaitForStill(kChooserList);
  };
  const Picture nothingToShow = chooserIn("~/empty");
  EXPECT_NE(chooserIn("~/locked"), nothingToShow);
}

// A guest that never writes to the sound chip: a YM recording that waits for it waits for ever,
// and the page says so from the moment it is armed, even before the machine has first run.
// Nothing else is drawn over the picture while profiling is off.
TEST_F(Pages, ARecordingThatWaitsForTheChipSaysSoAndIsCanceledAtQuit) {
  WriteSettings(SettingsWithRom(ORVEL_GUEST_FOLDER "/debuggee.rom"));
  Start();
  Press(MenuButton::Recorder);
  WaitForTab(Tab::Recorder);
  Picture status = WaitForStill(kSoundStatus);
  const auto press = [&](int x, int y) {
    status = WaitForChangeFrom(kSoundStatus, status, [&] { Click(x, y); });
    return status;
  };
  Click(718, 362);                          // YM, waiting for the chip
  const Picture waiting = press(644, 414);  // Start Recording
  press(644, 414);                          // Stop Recording: canceled, with no file

  Click(642, 362);  // WAV
  press(644, 414);
  RunMachine();
  StopMachine();
  const Picture recording = WaitForChangeFrom(kSoundStatus, status, [] {});
  EXPECT_NE(recording, waiting);
  status = recording;
  press(644, 414);  // Stop Recording: saved

  Click(718, 362);  // YM
  EXPECT_EQ(press(644, 414), waiting);
  RunMachine();
  WaitUntil("the wait to show", [&] { return Screen(kNoticeLines).Count(0xFFFFFF) > 0; });
  StopMachine();
  WaitUntil("the page to say it waits", [&] { return Screen(kSoundStatus) == waiting; });

  Press(MenuButton::Quit);
  Keys("y");
  WaitForOutput(orvel(), "Recording canceled.");
  Keys("Return");
  EXPECT_EQ(WaitForExit(orvel()), 0);
  EXPECT_EQ(RunCommand("ls sound"), "song_000.wav\n");
}

// The guest's screen is black; the notice of the missing disk is white over it, and stays on the
// screen for seconds.
TEST_F(Pages, AShotTakenWhileANoticeShowsHoldsTheMachinesPictureAlone) {
  WriteSettings(SettingsWithRom(ORVEL_GUEST_FOLDER "/debuggee.rom") +
                "[Disks]\nDriveA = " + (folder() / "stick/game.st").string() + "\n");
  Start();
  RunMachine();
  WaitUntil("the notice", [&] { return Screen(kNotices).Count(0xFFFFFF) > 0; });
  StopMachine();
  Press(MenuButton::Recorder);
  WaitForTab(Tab::Recorder);
  EXPECT_EQ(WaitForStill(kPreview).ColorCount(), 1);
  const Picture caption = WaitForStill(kShotCaption);
  WaitForChangeFrom(kShotCaption, caption, [&] { Click(644, 143); });  // Save Screenshot
  EXPECT_EQ(RunCommand("identify -format '%m %k' shot/Orvel_000.gif"), "GIF 1");
}

// A shot folder that its user cannot write to, and then a plain file in its place: the same name
// fails for another reason, and the preview's caption changes with the reason.
TEST_F(Pages, AScreenshotThatCannotBeSavedSaysWhyInTheCaption) {
  StartAsUser();
  Press(MenuButton::Recorder);
  WaitForTab(Tab::Recorder);
  const auto save = [&](const Picture& before) {
    Click(644, 143);  // Save Screenshot
    WaitUntil("the reason", [&] {
      const Picture caption = Screen(kShotCaption);
      return caption != before && caption.Count(kErrorColor) > 0;
    });
    return WaitForStill(kShotCaption);
  };
  RunCommand("chmod a-w shot");
  const Picture denied = save(WaitForStill(kShotCaption));
  RunCommand("rmdir shot && touch shot");
  const Picture notAFolder = save(denied);
  for (const Picture& caption : {denied, notAFolder}) EXPECT_GT(caption.Count(kErrorColor), 0);
}

// A disk with room for two seconds of sound.
TEST_F(Pages, AWavRecordingThatFillsTheDiskSaysSoAndKeepsWhatItRecorded) {
  const SmallDisk disk(folder() / "sound", 200);
  if (!disk.mounted()) GTEST_SKIP() << "a small disk needs root";
  Start();
  Press(MenuButton::Recorder);
  WaitForChange(kSoundStatus, [&] { Click(644, 414); });  // Start Recording
  RunMachine();
  WaitUntil("the full disk", [&] { return Screen(kNoticeLines).Count(0xFFFFFF) > 0; });
  StopMachine();
  WaitUntil("the page to say so", [&] { return Screen(kSoundStatus).Count(kErrorColor) > 0; });
  Quit();

  const Bytes wav = ReadFile("sound/song_000.wav");
  ASSERT_GT(wav.size(), 150000u);
  EXPECT_EQ(ReadLe32(wav, 40), wav.size() - 44);
  EXPECT_EQ(RunCommand("soxi -s sound/song_000.wav"), std::to_string((wav.size() - 44) / 2) + "\n");
}

}  // namespace
