/*
 * Drives the file chooser over a small real folder, by selecting entries and by typing paths.
 * Opening gives back the chosen files; an empty result means that the chooser entered a folder or
 * refused the path, and folder() and error() tell which. The fixture makes the files before the
 * chooser enters the folder, so the listing finds them.
 */
#include "platform/file_chooser.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FileChooserTest : public testing::Test {
 protected:
  FileChooserTest() {
    RunCommand("mkdir roms && touch a B c d .hidden roms/tos.img && mkfifo pipe");
    // Points ~ at the roms folder for the typed paths.
    setenv("HOME", In("roms").c_str(), 1);
    chooser_.Enter(folder_.path());
  }

  std::string In(const std::string& name) const { return folder_.path() / name; }

  ScratchFolder folder_;
  FileChooser chooser_;
};

TEST_F(FileChooserTest, SelectsRangesAndSingleFiles) {
  // The folder comes first, then a, B, c and d regardless of case. The hidden file and the pipe
  // are left out.
  ASSERT_EQ(chooser_.entries().size(), 5u);
  chooser_.Select(4, SelectMode::Only);
  chooser_.Select(3, SelectMode::Only);
  // The range runs from the last single selection, 3, back to 0. It takes in the folder too, but
  // opening gives only the files.
  chooser_.Select(0, SelectMode::Range);
  EXPECT_THAT(chooser_.OpenSelection(), ElementsAre(In("a"), In("B"), In("c")));
  chooser_.Select(2, SelectMode::Toggle);
  chooser_.Select(4, SelectMode::Toggle);
  EXPECT_THAT(chooser_.OpenSelection(), ElementsAre(In("a"), In("c"), In("d")));
}

TEST_F(FileChooserTest, OpeningAFolderEntersIt) {
  chooser_.Select(0, SelectMode::Only);
  EXPECT_THAT(chooser_.OpenSelection(), IsEmpty());
  EXPECT_EQ(chooser_.folder(), In("roms"));
  // Nothing is selected after entering a folder, so opening again does nothing.
  EXPECT_THAT(chooser_.OpenSelection(), IsEmpty());

  EXPECT_THAT(chooser_.OpenTyped("../"), IsEmpty());
  EXPECT_EQ(chooser_.folder().string(), folder_.path().string());
  // A path with a leading slash does not start from the current folder, and the parent of the root
  // is the root.
  EXPECT_THAT(chooser_.OpenTyped("/.."), IsEmpty());
  EXPECT_EQ(chooser_.folder(), "/");
}

TEST_F(FileChooserTest, ATypedFileMustExist) {
  for (const std::string& text : {In("roms/tos.img"), {"./roms/tos.img"}, {"~/tos.img"}}) {
    EXPECT_THAT(chooser_.OpenTyped(text), ElementsAre(In("roms/tos.img"))) << text;
  }
  // A name longer than file systems allow, a name that is not there, and a pipe, which exists but
  // is no regular file.
  for (const std::string& text : {std::string(999, 'x'), {"missing"}, {"pipe"}}) {
    chooser_.Enter(folder_.path());
    EXPECT_THAT(chooser_.OpenTyped(text), IsEmpty());
    EXPECT_NE(chooser_.error(), "") << text;
  }
}

TEST_F(FileChooserTest, AFolderThatCannotBeReadSaysSo) {
  EXPECT_EQ(chooser_.listingProblem(), "");
  chooser_.Enter(In("a"));
  EXPECT_THAT(chooser_.entries(), IsEmpty());
  EXPECT_EQ(chooser_.listingProblem(), "This folder cannot be read: not a directory.");
  chooser_.Enter(In("roms"));
  EXPECT_EQ(chooser_.listingProblem(), "");

  // A link to itself makes the lookup fail with an error other than absence, which the message
  // must pass on.
  RunCommand("ln -s loop loop");
  EXPECT_THAT(chooser_.OpenTyped(In("loop")), IsEmpty());
  EXPECT_EQ(chooser_.error(), "This path cannot be read: too many levels of symbolic links.");
  // A path that goes through a plain file counts as not found.
  EXPECT_THAT(chooser_.OpenTyped(In("a/b")), IsEmpty());
  EXPECT_EQ(chooser_.error(), "There is no such file or folder.");
}

}  // namespace
