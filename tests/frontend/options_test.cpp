/*
 * Works the options page as a user would, by adding, activating and deleting ROM images and
 * changing settings, and checks the rows, the error line and the machine. The fixture starts the
 * machine and lists one cartridge and one TOS, with an error line left over from two paths that
 * were refused. A word poked at 0x1000 tells whether a cold reset took place: it reads 0 after one
 * and is unchanged otherwise. Ids follow the order of adding, while rows follow the names, so a
 * row's number is not its id.
 */
#include "frontend/pages/options.h"

#include <gmock/gmock.h>

#include "common/byte_order.h"
#include "common/text.h"
#include "frontend/absent_files.h"
#include "frontend/display.h"
#include "frontend/rom_image_list.h"
#include "hardware/memory_block.h"
#include "machine/machine.h"
#include "machine/tos.h"
#include "platform/message_box.h"
#include "support/guest.h"
#include "support/roms.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

// TOS 1.04 of 6 April 1989, at 0xFC0000, as long as the STF's ROM.
void WriteTos(const std::string& path, uint16_t configuration) {
  // The version is at offset 2 and the base address at offset 8, both with the high byte first.
  Bytes tos = {0x60, 0x2E, 0x01, 0x04, 0x00, 0xFC, 0x00, 0x30, 0x00, 0xFC, 0x00, 0x00};
  // Fills up with zeros to 0x18, where the date goes. The configuration word then lands at 0x1C,
  // where tests read it back from the ROM.
  tos.resize(0x18);
  tos.insert(tos.end(), {0x04, 0x06, 0x19, 0x89, HighByte(configuration), LowByte(configuration)});
  tos.resize(0x30000);
  WriteFile(path, tos);
}

class OptionsTest : public testing::Test {
 protected:
  OptionsTest() {
    EXPECT_TRUE(Machine_Init());
    WriteTos("tos.img", 0x0003);
    WriteFile("Cart.stc", Bytes{0xAB, 0xCD, 0xEF, 0x42});
    // One path is missing and one is given twice, so only two images are listed, and the error
    // line is already filled when a test begins.
    Options_AddRomImages({"./Cart.stc", "missing", "./tos.img", "./Cart.stc"});
  }
  // The machine is shut down before `folder_` is destroyed, since members go after this body.
  ~OptionsTest() override { Machine_Shutdown(); }

  static constexpr int kCartridge = 0;
  static constexpr int kTos = 1;
  ScratchFolder folder_;
};

TEST_F(OptionsTest, TheRowsDescribeTheImagesInOrderOfName) {
  WriteFile("a.rom", Bytes{0xFA, 0x52, 0x23, 0x5F});
  // Added last and listed first. The order ignores case: by character codes alone, "Cart.stc"
  // would come before "a.rom".
  Options_AddRomImages({"a.rom"});
  Options_SetActiveRomImage(kTos);

  const std::vector<RomListRow> rows = Options_RomListRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[0].cells, ElementsAre("a.rom", "Diagnostic", "$FA0000", "", "", "", ""));
  EXPECT_THAT(rows[1].cells, ElementsAre("Cart.stc", "Application", "$FA0000", "", "", "", ""));
  EXPECT_THAT(rows[2].cells, ElementsAre("tos.img", "TOS ROM", "$FC0000", "1.04", "6/4/1989",
                                         "Germany (PAL)", "Yes"));
}

// Kept in the settings since it may come back, and listed so that it can be deleted from them.
TEST_F(OptionsTest, AnImageMissingAtStartIsListedUntilItIsDeleted) {
  AbsentFiles_NoteRom("/media/stick/gone.img", true);
  const std::vector<RomListRow> rows = Options_RomListRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[1].cells, ElementsAre("gone.img", "Missing", "", "", "", "", ""));
  EXPECT_TRUE(rows[1].absent && !rows[0].absent && !rows[2].absent);

  // The row of an absent file has an id that the page accepts like any other. Activating it only
  // sets the error line, and deleting it also removes the note of the absent file.
  Options_SetActiveRomImage(rows[1].id);
  EXPECT_EQ(g_optionsError, "Unable to load gone.img: the file is missing.");
  EXPECT_EQ(g_romImageList.FindActive(false), RomImageList::kNoImage);
  Options_DeleteRomImage(rows[1].id);
  EXPECT_EQ(Options_RomListRows().size(), 2u);
  EXPECT_THAT(AbsentFiles_Roms(), IsEmpty());
}

TEST_F(OptionsTest, ACountryBeyondTheTableShowsAsItsNumber) {
  // The lowest bit of the configuration selects PAL, and the bits above it are the country: 33 is
  // 16 * 2 + 1, country 16 with PAL, and 34 is country 17 with NTSC. 0xFFFF gives 32767, the
  // highest country there can be.
  const std::pair<uint16_t, const char*> cases[] = {
      {0, "USA (NTSC)"}, {33, "Hungary (PAL)"}, {34, "17 (NTSC)"}, {0xFFFF, "32767 (PAL)"}};
  for (const auto& [configuration, text] : cases) {
    // Without this, the second round would be refused, as tos.img would already be listed.
    g_romImageList.Clear();
    WriteTos("tos.img", configuration);
    Options_AddRomImages({"tos.img"});
    EXPECT_EQ(Options_RomListRows().at(0).cells[5], text);
  }
}

TEST_F(OptionsTest, SetActiveLoadsOnlyTosAndAlwaysResetsCold) {
  const struct {
    int id;
    bool active;
    bool tosLoaded;
  } steps[] = {{kCartridge, true, false}, {kCartridge, false, false}, {kTos, true, true}};
  for (const auto& [id, active, tosLoaded] : steps) {
    PokeWord(0x1000, 0x1234);
    Options_SetActiveRomImage(id);
    EXPECT_EQ(PeekWord(0x1000), 0);
    EXPECT_EQ(g_romImageList.IsActive(id), active);
    EXPECT_EQ(g_tosLoaded, tosLoaded);
  }
}

TEST_F(OptionsTest, AddNamesWhatItLeftOutAndWhy) {
  EXPECT_EQ(g_optionsError,
            "Already listed, not added: Cart.stc. No such file or directory, not added: missing.");
  WriteFile("notes.txt", Bytes{'h', 'i'});
  WriteFile("more.txt", Bytes{});
  // An empty choice leaves the old error line standing.
  Options_AddRomImages({});  // the chooser has not closed
  EXPECT_NE(g_optionsError, "");
  WriteFile("odd.img", TosImage(0xFE34B3));
  // Starts with the branch opcode of a TOS but ends after two bytes, so it is refused as too short
  // and not as an unknown file.
  WriteFile("short.img", Bytes{0x60, 0x1E});
  Options_AddRomImages({"notes.txt", "./tos.img", "/", "./more.txt", "odd.img", "short.img"});
  // Files are grouped by reason and not by the order in which they were chosen: notes.txt and
  // more.txt share one sentence although others came between them.
  EXPECT_EQ(g_optionsError,
            "Already listed, not added: tos.img. Is a directory, not added: /. Not a TOS or "
            "cartridge image, not added: notes.txt, more.txt. Too short, not added: short.img. "
            "Base address not in the ROM area, not added: odd.img.");
  Options_AddRomImages({"./a.img"});
  EXPECT_EQ(g_optionsError, "No such file or directory, not added: a.img.");
  // The same path is accepted once the file exists, and an add without refusals empties the line.
  WriteTos("a.img", 0);
  Options_AddRomImages({"./a.img"});
  EXPECT_EQ(g_optionsError, "");
}

// The line and its tooltip must fit the window, however many files were chosen.
TEST_F(OptionsTest, AddNamesAScreenfulOfFilesAndCountsTheRest) {
  std::vector<std::string> paths;
  // Each name has 13 characters, so the 67 that are shown take 1003 with their separators. That
  // leaves 5000 - 67 = 4933 to be counted.
  for (int i = 0; i < 5000; ++i) paths.push_back(Text_Format("junk-%04d.bin", i));
  paths.push_back("./tos.img");
  Options_AddRomImages(paths);
  EXPECT_LT(g_optionsError.size(), 1100u);
  // When names have to be cut, the smaller group is reduced to its count as well: "1 file" instead
  // of tos.img.
  EXPECT_THAT(g_optionsError, StartsWith("Already listed, not added: 1 file. No such file or "
                                         "directory, not added: junk-0000.bin, junk-0001.bin"));
  EXPECT_THAT(g_optionsError, EndsWith(", junk-0066.bin and 4933 more."));

  Options_AddRomImages({"./tos.img", std::string(200, 'x')});  // a long name is named whole
  EXPECT_EQ(g_optionsError,
            "Already listed, not added: tos.img. No such file or directory, not added: " +
                std::string(200, 'x') + ".");
}

// The file has changed since it was added. The TOS that was active stays so, and stays in the ROM,
// and the machine is not reset.
TEST_F(OptionsTest, ATosThatIsRefusedAtSetActiveLeavesTheActiveOneAsItWas) {
  // Differs from tos.img in its configuration word, 5 against 3, so the word at 0x1C shows which
  // of the two is in the ROM.
  WriteTos("old.img", 0x0005);
  Options_AddRomImages({"old.img"});
  constexpr int kOld = 2;
  Options_SetActiveRomImage(kOld);
  const Bytes tos = ReadFile("tos.img");
  const auto sized = [&tos](size_t size) { return Bytes(tos.begin(), tos.begin() + size); };
  Bytes tooLarge = tos;
  // One byte more than 256 KB.
  tooLarge.resize(0x40001);
  const std::pair<Bytes, const char*> cases[] = {
      {tooLarge, "Unable to load tos.img: the image is too large."},
      {sized(63), "Unable to load tos.img: the image is too short."},
      {sized(4096), "Unable to load tos.img: the image is too short."},
      {sized(100), "Unable to load tos.img: the image is too short."},
      {TosImage(0xFE34B3), "Unable to load tos.img: its base address is not in the ROM area."},
      {Bytes(0x100, 0x60), "Unable to load tos.img: it is not a TOS image."},
      {{}, "Unable to load tos.img: the file is missing."},
  };
  for (const auto& [file, error] : cases) {
    // Empty contents stand for a file that is gone.
    if (file.empty()) {
      std::filesystem::remove("tos.img");
    } else {
      WriteFile("tos.img", file);
    }
    PokeWord(0x1000, 0x1234);
    Options_SetActiveRomImage(kTos);
    EXPECT_EQ(g_optionsError, error);
    EXPECT_EQ(g_romImageList.FindActive(false), kOld) << error;
    EXPECT_TRUE(g_tosLoaded) << error;
    EXPECT_EQ(LoadSwapped<uint16_t>(g_romBase, 0x1C), 0x0005) << error;
    EXPECT_EQ(PeekWord(0x1000), 0x1234) << error;
  }
  // The last case above removed tos.img, which leaves its name free for a folder.
  std::filesystem::create_directory("tos.img");
  Options_SetActiveRomImage(kTos);
  EXPECT_EQ(g_optionsError, "Unable to load tos.img: Is a directory.");
  std::filesystem::remove("tos.img");
  WriteFile("tos.img", tos);
  // With its contents back, the image can be activated under its old id: the refusals have not
  // taken it off the list.
  Options_SetActiveRomImage(kTos);
  EXPECT_EQ(g_optionsError, "");
  EXPECT_EQ(g_romImageList.FindActive(false), kTos);
  EXPECT_EQ(LoadSwapped<uint16_t>(g_romBase, 0x1C), 0x0003);
  Options_DeleteRomImage(kCartridge);
  EXPECT_EQ(g_optionsError, "");
  EXPECT_EQ(g_romImageList.Count(), 2);
}

TEST_F(OptionsTest, SetActiveWithNothingSelectedAndANewRamSizeResetNothing) {
  PokeWord(0x1000, 0x1234);
  Options_SetActiveRomImage(RomImageList::kNoImage);
  // Index 0 selects 512 KB. The setting changes at once, while the word in RAM shows that the
  // machine runs on undisturbed.
  Options_SetRamSize(0);
  EXPECT_EQ(g_ramSizeIndex, 0u);
  EXPECT_EQ(g_ramSize, 0x80000u);
  EXPECT_EQ(PeekWord(0x1000), 0x1234);
}

TEST(Options, FrameSkipStaysWithinItsLimits) {
  Options_StepFrameSkip(-1);
  EXPECT_EQ(g_frameSkip, 0);
  // One step more than there is room for: from 0, the tenth step must stay at 9.
  for (int i = 0; i < 10; ++i) Options_StepFrameSkip(+1);
  EXPECT_EQ(g_frameSkip, 9);
}

TEST(Options, OnlySwitchingTexturesOnWarns) {
  std::vector<std::string> captions;
  g_messageBoxHook = [&](const Message& message) {
    captions.push_back(message.caption);
    return true;
  };
  for (const bool use : {true, false}) {
    Options_SetUseTexture(use);
    EXPECT_EQ(g_useTexture, use);
    // The captions are not cleared between the rounds, so a single one after the second shows that
    // switching off added none.
    EXPECT_THAT(captions, ElementsAre("Performance Warning"));
  }
}

}  // namespace
