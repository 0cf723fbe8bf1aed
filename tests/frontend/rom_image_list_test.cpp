/*
 * Checks how a list of ROM image files recognises, refuses, orders and activates its entries,
 * using made-up images on disk. A test writes a file, hands its path to the list and goes on with
 * the id it gets, or with -1 for a refusal. Ids and positions differ: a position shifts as the
 * list changes, an id stays with its image. Expected ids count the earlier successful adds of the
 * same test, so an extra Add shifts the later numbers.
 */
#include "frontend/rom_image_list.h"

#include <gmock/gmock.h>

#include "support/files.h"
#include "support/roms.h"

namespace {

using testing::ElementsAre;

const Bytes kTos = TosImage();
const Bytes kDiagnostic = {0xFA, 0x52, 0x23, 0x5F};
const Bytes kApplication = {0xAB, 0xCD, 0xEF, 0x42};

class RomImageListTest : public testing::Test {
 protected:
  int Add(const std::string& path, const Bytes& bytes) {
    WriteFile(path, bytes);
    return list_.Add(path);
  }

  // Goes through positions from the front and turns each into its id, so the result shows order as
  // well as contents.
  std::vector<int> Ids(bool activeOnly) const {
    std::vector<int> ids;
    for (int i = 0; i < list_.Count(); ++i) {
      if (!activeOnly || list_.IsActive(list_.IdAt(i))) ids.push_back(list_.IdAt(i));
    }
    return ids;
  }

  ScratchFolder folder_;
  RomImageList list_;
};

TEST_F(RomImageListTest, KnowsAnImageByItsFirstBytes) {
  const std::pair<Bytes, std::optional<RomImageKind>> cases[] = {
      {kTos, RomImageKind::Tos},
      {TosImage(kTosBase, 0x1E), RomImageKind::Tos},
      {kDiagnostic, RomImageKind::Diagnostic},
      {kApplication, RomImageKind::Application},
      {{0x42, 0xEF, 0xCD, 0xAB}, std::nullopt},
      {{0xFA, 0x52, 0x23}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [bytes, kind] : cases) {
    // Each case reuses one path, which would be refused as Listed if the last case's image were
    // still there.
    list_.Clear();
    EXPECT_EQ(list_.GetKind(Add("image", bytes)), kind) << testing::PrintToString(bytes);
  }
}

// An image of its area's size fits; one byte more would never be loaded.
TEST_F(RomImageListTest, SaysWhyItRefusesAFile) {
  // Takes its bytes by value, so the shared constants stay whole; growing pads with zeros.
  const auto sized = [](Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
  };
  EXPECT_EQ(Add("tos.img", kTos), 0);
  WriteFile("notes.txt", Bytes{'h', 'i'});
  WriteFile("big.img", sized(kTos, 256 * 1024 + 1));
  WriteFile("big.stc", sized(kDiagnostic, 128 * 1024 + 1));
  WriteFile("short.img", sized(kTos, 63));
  // A piece of a TOS would run on into zeros: each is shorter than the ROM that its base names.
  WriteFile("piece.img", sized(kTos, 4096));
  WriteFile("100 bytes.img", sized(kTos, 100));
  WriteFile("ste piece.img", sized(TosImage(0xE00000), 192 * 1024));
  // Where random files that happen to begin with the branch put themselves.
  WriteFile("odd.img", TosImage(0xFE34B3));
  WriteFile("in ram.img", TosImage(0x3FFFFE));
  // Ends at 0xFF8002, two bytes too far; highest.img below ends exactly at 0xFF8000 and is taken.
  WriteFile("over io.img", sized(TosImage(0xFF8000 - 0x1FFFE), 0x20000));
  WriteFile("at zero.img", TosImage(0, 0x1E));
  using enum RomImageRefusal;
  // The long path has 256 characters, one more than the longest taken below. No such file is
  // written, so its length must be judged before it is read.
  const std::pair<std::string, RomImageRefusal> cases[] = {
      {"TOS.IMG", Listed},         {"./" + std::string(254, 'x'), PathTooLong},
      {"missing", Unreadable},     {"notes.txt", NotAnImage},
      {"big.img", TooLarge},       {"big.stc", TooLarge},
      {"short.img", TooShort},     {"piece.img", TooShort},
      {"100 bytes.img", TooShort}, {"ste piece.img", TooShort},
      {"odd.img", Unmappable},     {"in ram.img", Unmappable},
      {"over io.img", Unmappable}, {"at zero.img", Unmappable},
  };
  for (const auto& [path, refusal] : cases) {
    EXPECT_EQ(list_.Check(path), refusal) << path;
    // A refusal must not use up an id: the next image taken gets 1.
    EXPECT_EQ(list_.Add(path), -1) << path;
  }
  EXPECT_EQ(Add("./" + std::string(253, 'x'), kTos), 1);
  EXPECT_EQ(Add("whole.img", sized(TosImage(0xE00000), 256 * 1024)), 2);
  EXPECT_EQ(Add("whole.stc", sized(kApplication, 128 * 1024)), 3);
  EXPECT_EQ(list_.Check("whole.stc"), Listed);
  EXPECT_EQ(Add("lowest.img", TosImage(0x400000)), 4);
  EXPECT_EQ(Add("highest.img", sized(TosImage(0xFF8000 - 0x20000), 0x20000)), 5);
  EXPECT_EQ(Add("stf.img", sized(kTos, 192 * 1024)), 6);
}

TEST_F(RomImageListTest, NewestComesFirstAndIdsAreNotUsedAgain) {
  for (const char* path : {"a", "b", "c"}) Add(path, kTos);
  list_.Remove(1);
  // No image has id 9, so this must change nothing.
  list_.Remove(9);
  Add("b", kTos);
  EXPECT_THAT(Ids(false), ElementsAre(3, 2, 0));
  EXPECT_EQ(list_.IdAt(3), -1);
  EXPECT_EQ(list_.GetPath(1), nullptr);
}

TEST_F(RomImageListTest, OneTosAndAtMostOneCartridgeAreActive) {
  const int oldTos = Add("old", kTos);
  const int tos = Add("new", kTos);
  const int application = Add("application", kApplication);
  const int diagnostic = Add("diagnostic", kDiagnostic);

  // Toggling the active TOS again leaves it active, while a cartridge toggled twice goes off, as
  // the end of this test shows. The diagnostic cartridge pushes out the application.
  for (const int id : {oldTos, application, tos, tos, diagnostic}) list_.ToggleActive(id);
  EXPECT_THAT(Ids(true), ElementsAre(diagnostic, tos));
  EXPECT_EQ(list_.FindActive(false), tos);
  EXPECT_EQ(list_.FindActive(true), diagnostic);

  list_.ToggleActive(diagnostic);
  EXPECT_THAT(Ids(true), ElementsAre(tos));
  EXPECT_EQ(list_.FindActive(true), -1);
}

}  // namespace
