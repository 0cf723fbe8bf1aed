/*
 * Drives the disk manager page through its functions and checks the global state that it leaves:
 * the folder tree, the image list, the description, the error text and the disk in drive A. Each
 * test builds real files with shell commands in a scratch folder that serves as HOME, then calls
 * OpenAt, which opens the page at a saved folder. From there a test toggles or selects folders,
 * selects an image and inserts it. Many tests change the files between two of these steps, to pin
 * down when the page reads the disk again.
 */
#include "frontend/pages/disk_manager.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "floppy/disk_image.h"
#include "frontend/absent_files.h"
#include "frontend/settings.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Serves as both group and user id when the test of the locked archive is run by root.
constexpr uid_t kNobody = 65534;

class DiskManagerTest : public testing::Test {
 protected:
  // folder_ and home_ are set up before this body runs, in the order of their declaration, which
  // matters because home_ is built from folder_. It ends in a slash, so tests append names to it
  // directly.
  DiskManagerTest() { setenv("HOME", home_.c_str(), 1); }

  // The saved folder has to be in place before the reset, which reads it to decide what to open
  // and select.
  void OpenAt(const std::string& folder) const {
    g_diskManagerDir = home_ + folder;
    DiskManager_Reset();
  }

  // The rows under Home, a dot for each level.
  static std::string Tree() {
    std::string tree;
    for (const FolderRow& row : FolderTree_Rows(g_diskManager.roots)) {
      // Rows of depth 0, the roots themselves, are left out. An open games folder that holds set1
      // gives ".games ..set1 ", with a space after each name.
      if (row.depth > 0) tree += std::string(row.depth, '.') + row.node->name + ' ';
    }
    return tree;
  }

  // 80 tracks of 2 sides and 9 sectors in 400000 bytes; the tracks are there only if `whole`.
  static void WriteMsa(const std::string& path, bool whole) {
    Bytes msa = {0x0E, 0x0F, 0, 9, 0, 1, 0, 0, 0, 79};
    // Each of the 160 records unpacks to one side of a track, 9 * 512 = 4608 bytes of value 7, so
    // a whole image loads as 1440 * 512 sevens. The insert tests compare against just that.
    for (int side = 0; whole && side < 160; ++side) msa.insert(msa.end(), {0, 4, 0xE5, 7, 0x12, 0});
    // Pads with zeros, so the file has the same size and header whether or not the tracks are
    // there.
    msa.resize(400000);
    WriteFile(path, msa);
  }

  ScratchFolder folder_;
  const std::string home_ = folder_.path().string() + '/';
};

// A name that matches exactly wins over one that differs in case, so "Games" does not end up at
// games, while "games/a.zip/" still finds A.ZIP. A name that is only the start of another, such as
// game, matches nothing.
TEST_F(DiskManagerTest, ReopensTheSavedFolderByWholeNames) {
  RunCommand("mkdir -p games2/x Games/y games/set1 .hidden/z && touch games/A.ZIP games/a.st");
  const struct {
    const char* saved;
    const char* selected;  // null: none
    const char* tree;
  } cases[] = {
      {"", "", ""},
      {"games/set1/", "games/set1/", ".Games .games ..A.ZIP ..set1 .games2 "},
      {"games/a.zip/", "games/A.ZIP/", ".Games .games ..A.ZIP ..set1 .games2 "},
      {"Games", "Games/", ".Games .games .games2 "},
      {"games2/gone/", nullptr, ".Games .games .games2 ..x "},
      {"game/", nullptr, ".Games .games .games2 "},
      {".hidden/z/", nullptr, ".Games .games .games2 "},
  };
  for (const auto& [saved, selected, tree] : cases) {
    SCOPED_TRACE(saved);
    OpenAt(saved);
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(g_diskManager.selectedFolder != nullptr, selected != nullptr);
    // A folder that was found is saved again as it is spelled on disk, with a slash at the end.
    // One that was not found keeps its saved path: "games2/gone/" opens games2 as far as it goes,
    // selects nothing and stays saved.
    EXPECT_EQ(g_diskManagerDir, home_ + (selected != nullptr ? selected : saved));
  }
}

TEST_F(DiskManagerTest, AFolderOutsideHomeIsReachedFromTheRoot) {
  RunCommand("mkdir me me2 && touch me2/a.st");
  // The path of me is also the start of the path of me2, so comparing the plain text would wrongly
  // put me2 inside Home.
  setenv("HOME", (home_ + "me").c_str(), 1);
  OpenAt("me2/");
  EXPECT_THAT(g_diskManager.images, ElementsAre("a.st"));
}

// Made or taken away after the tree was read: a folder shows what it holds now each time it is
// opened or chosen, and what is selected stays so while it is there.
TEST_F(DiskManagerTest, AFolderIsReadAgainWhenOpenedOrChosen) {
  RunCommand("mkdir -p empty games/set1");
  OpenAt("games/set1/");
  EXPECT_EQ(Tree(), ".empty .games ..set1 ");
  RunCommand("mkdir games/new games/old && touch games/new.zip");
  FolderNode& home = g_diskManager.roots.front();
  // Looks the folder up at each use rather than holding a reference across a re-read. It is child
  // 1 because empty sorts before it.
  const auto games = [&]() -> FolderNode& { return home.children[1]; };
  const auto expectSelected = [&](const std::string& folder) {
    ASSERT_NE(g_diskManager.selectedFolder, nullptr);
    EXPECT_EQ(g_diskManager.selectedFolder->path, home_ + folder);
    const std::vector<FolderRow> rows = FolderTree_Rows(g_diskManager.roots);
    // The selected pointer must be a node of the present tree. One left over from before a re-read
    // could still carry the right path but would match no row.
    EXPECT_EQ(std::ranges::count(rows, g_diskManager.selectedFolder, &FolderRow::node), 1);
  };
  DiskManager_Toggle(games());  // closed
  DiskManager_Toggle(games());  // and opened again
  EXPECT_EQ(Tree(), ".empty .games ..new ..new.zip ..old ..set1 ");
  expectSelected("games/set1/");

  FolderNode& empty = home.children[0];
  DiskManager_Toggle(empty);
  // Opening the folder has shown that it holds nothing. It is read again when it is chosen below,
  // and by then it holds later.
  EXPECT_FALSE(empty.MayHaveChildren());
  RunCommand("mkdir empty/later && rmdir games/old");
  EXPECT_TRUE(DiskManager_SelectFolder(empty));
  EXPECT_TRUE(empty.MayHaveChildren());
  EXPECT_TRUE(DiskManager_SelectFolder(games()));
  EXPECT_EQ(Tree(), ".empty .games ..new ..new.zip ..set1 ");
  RunCommand("mkdir games/again");
  // False because games is selected already, yet the folder is read again all the same: the row
  // for again appears.
  EXPECT_FALSE(DiskManager_SelectFolder(games()));
  EXPECT_EQ(Tree(), ".empty .games ..again ..new ..new.zip ..set1 ");
  expectSelected("games/");
}

// It drops out of the tree when its folder is read again, and the page forgets it.
TEST_F(DiskManagerTest, ASelectedFolderThatHasGoneIsNoLongerSelected) {
  RunCommand("mkdir -p games/set1/deep && touch games/set1/deep/a.st");
  OpenAt("games/set1/deep/");
  EXPECT_THAT(g_diskManager.images, ElementsAre("a.st"));
  // Gives g_selectedImagePath a value, so that the check at the end proves it was cleared.
  DiskManager_SelectImage(0);
  RunCommand("rm -r games/set1");
  FolderNode& home = g_diskManager.roots.front();
  DiskManager_Toggle(home);
  DiskManager_Toggle(home);
  EXPECT_EQ(Tree(), ".games ..set1 ...deep ");  // only Home was read again
  // Closing and opening games reads it again. That drops set1, and with it the selected folder
  // deep two levels below.
  DiskManager_Toggle(home.children[0]);
  DiskManager_Toggle(home.children[0]);
  EXPECT_EQ(Tree(), ".games ");
  EXPECT_EQ(g_diskManager.selectedFolder, nullptr);
  EXPECT_THAT(g_diskManager.images, IsEmpty());
  EXPECT_EQ(g_selectedImagePath, "");
}

TEST_F(DiskManagerTest, ListsTheImagesOfFoldersAndArchives) {
  // Sets up names that must stay out of the list: a folder and a pipe ending in .st, a link to
  // nothing, a link to itself, and best, which has no dot. A link to a real image does count,
  // extensions match in any case, and the list is sorted without regard to case.
  RunCommand(
      "mkdir docs folder.st && touch b.st a.msa C.DIM Grüße.St best docs/readme.txt && "
      "mkfifo pipe.st && ln -s b.st link.st && ln -s gone broken.st && ln -s loop.st loop.st && "
      "zip -qr set.zip docs C.DIM b.st Grüße.St && echo junk > junk.zip");
  OpenAt("");
  EXPECT_THAT(g_diskManager.images, ElementsAre("a.msa", "b.st", "C.DIM", "Grüße.St", "link.st"));
  OpenAt("set.zip/");
  EXPECT_THAT(g_diskManager.images, ElementsAre("b.st", "C.DIM", "Grüße.St"));
  EXPECT_EQ(g_diskManager.listingProblem, "");
  OpenAt("junk.zip/");
  EXPECT_THAT(g_diskManager.images, IsEmpty());
  EXPECT_EQ(g_diskManager.listingProblem, "This file is not a ZIP archive.");
}

// Root reads any folder, so the folder here is one that is gone; the window test locks one.
TEST_F(DiskManagerTest, SaysWhyAFolderOrArchiveShowsNothing) {
  RunCommand("mkdir gone && touch junk");
  // An end record with nothing but zeros after its signature is a valid archive without entries,
  // so the list is empty and there is no problem to report.
  Bytes endRecordOnly = {'P', 'K', 5, 6};
  endRecordOnly.resize(22);
  WriteFile("empty.zip", endRecordOnly);
  const std::pair<const char*, const char*> cases[] = {
      {"gone/", "This folder cannot be read: no such file or directory."},
      {"junk/", "This folder cannot be read: not a directory."},
      {"empty.zip/", ""},
      {"junk.zip/", "This archive cannot be read: the file is missing."},
  };
  std::filesystem::remove("gone");
  for (const auto& [name, problem] : cases) {
    OpenAt("");  // at Home, so that the folder is another one
    const FolderKind kind =
        std::string_view(name).ends_with(".zip/") ? FolderKind::Archive : FolderKind::Folder;
    // Built by hand, because the tree offers no row for a folder that is gone or for a plain file.
    // The kind alone decides whether the message speaks of a folder or an archive.
    FolderNode folder{.kind = kind, .name = name, .path = home_ + name};
    DiskManager_SelectFolder(folder);
    EXPECT_THAT(g_diskManager.images, IsEmpty()) << name;
    EXPECT_EQ(g_diskManager.listingProblem, problem) << name;
  }
}

// Root reads any file, so the archive is listed by a user who is not root.
TEST_F(DiskManagerTest, ALockedArchiveSaysTheSystemsReason) {
  // The scratch folder itself is opened to other users, so that the refusal comes from the archive
  // and not from the way to it.
  RunCommand("touch a.st && zip -qm set.zip a.st && chmod 000 set.zip && chmod 755 .");
  // The block runs in a child process, so giving up root there does not affect the other tests.
  // The problem goes to stderr because that is what the pattern is matched against.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) std::exit(2);
        OpenAt("set.zip/");
        std::cerr << g_diskManager.listingProblem;
        std::exit(g_diskManager.images.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "This archive cannot be read: Permission denied\\.");
}

TEST_F(DiskManagerTest, DescribesTheSelectedImage) {
  WriteMsa("a.msa", true);
  WriteFile("b.st", Bytes(720 * 512));
  WriteFile("c.st", Bytes(100));
  OpenAt("");
  const ImageDescription& shown = g_diskManager.description;
  EXPECT_FALSE(g_diskManager.showsDisk);

  DiskManager_SelectImage(0);
  // 400000 / 1024 is 390.6, shown as 390KB, and 1440 * 512 bytes are 720KB. The packed file is
  // 54.25% of that, which makes the saving 46%.
  EXPECT_THAT(shown,
              FieldsAre("a.msa", "MSA Disk Image.", "390KB", "720KB", "46%", "80", "9", "2"));
  DiskManager_SelectImage(1);
  // 720 sectors are 80 tracks of 9 sectors on a single side.
  EXPECT_THAT(shown,
              FieldsAre("b.st", "Standard ST Disk Image.", "360KB", "360KB", "0%", "80", "9", "1"));
  DiskManager_SelectImage(2);
  EXPECT_THAT(shown, FieldsAre("c.st", "Unknown image format.", "", "", "", "", "", ""));
  EXPECT_TRUE(g_diskManager.showsDisk);
}

// Down to the report of the disk that start-up could not load, shown when the page opens.
TEST_F(DiskManagerTest, AnotherFolderTakesAwayWhatTheLastOneShowed) {
  WriteMsa("a.msa", true);
  WriteFile("c.st", Bytes(100));
  RunCommand("zip -q set.zip a.msa c.st");
  // Noted before the page opens, because the reset is what puts the report into
  // g_diskManager.error.
  AbsentFiles_NoteDriveA("/stick/game.st", "the file is missing.");
  OpenAt("");
  EXPECT_EQ(g_diskManager.error, "Unable to load /stick/game.st: the file is missing.");
  DiskManager_SelectImage(0);
  DiskManager_Insert();
  // c.st cannot be loaded, so a.msa stays in the drive while the page shows c.st and its error.
  // This is the state that the checks below start from.
  DiskManager_SelectImage(1);
  DiskManager_Insert();

  const ImageDescription& shown = g_diskManager.description;
  const auto expectSelected = [&](int image, const std::string& path, const char* name,
                                  bool showsDisk, const char* error) {
    EXPECT_EQ(g_diskManager.selectedImage, image);
    EXPECT_EQ(g_selectedImagePath, path);
    EXPECT_EQ(shown.fileName, name);
    EXPECT_EQ(g_diskManager.showsDisk, showsDisk);
    EXPECT_EQ(g_diskManager.error, error);
  };
  // Choosing the folder that is selected already returns false and must leave the image, the
  // description and the error alone.
  EXPECT_FALSE(DiskManager_SelectFolder(*g_diskManager.selectedFolder));
  expectSelected(1, home_ + "c.st", "c.st", true, "Unable to load c.st: unknown image format.");
  EXPECT_EQ(shown.format, "Unknown image format.");

  FolderNode& home = g_diskManager.roots.front();
  // Home is still closed after OpenAt(""), and its children are there only once it has been
  // opened.
  FolderTree_Toggle(home);
  ASSERT_EQ(home.children.front().name, "set.zip");
  EXPECT_TRUE(DiskManager_SelectFolder(home.children.front()));
  expectSelected(-1, "", "", false, "");
  EXPECT_THAT(shown, FieldsAre("", "", "", "", "", "", "", ""));
  EXPECT_THAT(g_diskManager.images, ElementsAre("a.msa", "c.st"));
  // With no image selected, Insert neither touches the drive nor reports an error.
  DiskManager_Insert();  // nothing
  EXPECT_EQ(g_driveAPath, home_ + "a.msa");
  EXPECT_EQ(g_diskManager.error, "");
}

// Instead of "Unknown image format." when it is selected, and of another reason at Insert. Root
// reads any file, so most of the images change after they are listed.
TEST_F(DiskManagerTest, AnImageThatCannotBeOpenedSaysWhyWhenSelected) {
  RunCommand(
      "mkdir sub here x.zip && touch sub/game.st here/gone.st x.zip/disk.st a.st b.st && "
      "truncate -s 200M big.st && zip -qrm set.zip big.st sub && zip -qm two.zip a.st b.st && "
      "cp two.zip gone.zip && cp two.zip mem.zip && cp two.zip moved.zip");
  // format is what selecting shows and error is what Insert reports. The program's own reasons
  // start with a small letter inside the error, while the system's, such as "Is a directory.",
  // read the same in both.
  const struct {
    const char* folder;
    int image;
    const char* change;
    const char* format;
    const char* error;
  } cases[] = {
      {"set.zip/", 0, "", "The image is too large.",
       "Unable to load big.st: the image is too large."},
      {"set.zip/", 1, "", "An archive's folders are not opened.",
       "Unable to load game.st: an archive's folders are not opened."},
      {"here/", 0, "rm here/gone.st && mkdir here/gone.st", "Is a directory.",
       "Unable to load gone.st: Is a directory."},
      {"x.zip/", 0, "rm x.zip/disk.st && mkdir x.zip/disk.st", "Is a directory.",
       "Unable to load disk.st: Is a directory."},
      {"two.zip/", 1, "zip -qd two.zip b.st", "The file is missing.",
       "Unable to load b.st: the file is missing."},
      {"gone.zip/", 0, "rm gone.zip", "The file is missing.",
       "Unable to load a.st: the file is missing."},
      {"mem.zip/", 0, "rm mem.zip && ln -s /proc/self/mem mem.zip", "Input/output error.",
       "Unable to load a.st: Input/output error."},  // address 0, which even root cannot read
      {"moved.zip/", 1, "rm moved.zip && mkdir moved.zip", "The file is missing.",
       "Unable to load b.st: the file is missing."},
  };
  for (const auto& [folder, image, change, format, error] : cases) {
    SCOPED_TRACE(std::string(folder) + std::to_string(image));
    OpenAt(folder);
    // The change has to come after OpenAt, which lists the image while it can still be read, and
    // before the selection, which tries to open it.
    if (*change != '\0') RunCommand(change);
    DiskManager_SelectImage(image);
    EXPECT_EQ(g_diskManager.description.format, format);
    // Differs from a file that opens but has an unknown format, for which showsDisk is true.
    EXPECT_FALSE(g_diskManager.showsDisk);
    DiskManager_Insert();
    EXPECT_EQ(g_diskManager.error, error);
  }
}

TEST_F(DiskManagerTest, InsertsFromAnArchiveAndEjects) {
  WriteMsa("Spiel für zwei.msa", true);
  RunCommand("zip -qm set.zip 'Spiel für zwei.msa'");
  OpenAt("set.zip/");
  DiskManager_SelectImage(0);
  DiskManager_Insert();
  // The drive's path is the archive's path followed by the name of the entry, here one with spaces
  // and a letter outside ASCII.
  EXPECT_EQ(g_driveAPath, home_ + "set.zip/Spiel für zwei.msa");
  EXPECT_EQ(g_diskImage, Bytes(1440 * 512, 7));

  // A page that was opened again has nothing selected to insert.
  OpenAt("set.zip/");
  DiskManager_Eject();
  // Had the selection outlived the reopening, this would put the disk back and the path would not
  // be empty.
  DiskManager_Insert();
  EXPECT_EQ(g_driveAPath, "");
}

// Reopened at start-up, as the folder that was last selected.
TEST_F(DiskManagerTest, AFolderNamedLikeAnArchiveListsSelectsAndInsertsItsImages) {
  RunCommand("mkdir games.zip");
  WriteMsa("games.zip/a.msa", true);
  OpenAt("games.zip/");
  ASSERT_NE(g_diskManager.selectedFolder, nullptr);
  // The kind comes from what is on the disk, not from the ending of the name.
  EXPECT_EQ(g_diskManager.selectedFolder->kind, FolderKind::Folder);
  EXPECT_THAT(g_diskManager.images, ElementsAre("a.msa"));
  DiskManager_SelectImage(0);
  EXPECT_EQ(g_diskManager.description.format, "MSA Disk Image.");
  DiskManager_Insert();
  EXPECT_EQ(g_diskManager.error, "");
  EXPECT_EQ(g_driveAPath, home_ + "games.zip/a.msa");
  EXPECT_EQ(g_diskImage, Bytes(1440 * 512, 7));
}

TEST_F(DiskManagerTest, AFailedInsertKeepsTheDiskInTheDriveAndSaysWhy) {
  WriteMsa("a.msa", true);
  WriteMsa("cut.msa", false);
  WriteFile("c.st", Bytes(100));
  OpenAt("");
  DiskManager_SelectImage(0);
  DiskManager_Insert();
  // A copy, so that it can be compared with g_diskImage after each failed insert.
  const Bytes inserted = g_diskImage;

  const std::pair<int, const char*> failures[] = {
      {1, "Unable to load c.st: unknown image format."},
      {2, "Unable to load cut.msa: the image is damaged."},
  };
  for (const auto& [image, error] : failures) {
    DiskManager_SelectImage(image);
    DiskManager_Insert();
    EXPECT_EQ(g_driveAPath, home_ + "a.msa");
    EXPECT_EQ(g_diskImage, inserted);
    EXPECT_EQ(g_diskManager.error, error);
  }
  // cut.msa is still selected here. Its header is sound, so the description names a format, and
  // the missing tracks are noticed only at Insert.
  EXPECT_EQ(g_diskManager.description.format, "MSA Disk Image.");  // as the header says

  DiskManager_Eject();
  EXPECT_EQ(g_diskManager.error, "");
  // Tries cut.msa once more, now with an empty drive: the failure must leave it empty rather than
  // bring back the ejected disk.
  DiskManager_Insert();
  EXPECT_EQ(g_driveAPath, "");
  DiskManager_SelectImage(0);
  DiskManager_Insert();
  EXPECT_EQ(g_diskManager.error, "");
}

}  // namespace
