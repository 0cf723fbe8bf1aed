#include "recorders/screenshot.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <random>

#include "common/byte_order.h"
#include "support/files.h"
#include "support/full_disk.h"

namespace {

namespace fs = std::filesystem;
using testing::FieldsAre;
using Colors = std::vector<uint16_t>;  // 0x0RGB

constexpr int kShotSize = kShotWidth * kShotHeight;

Colors Flat(uint16_t color) { return Colors(kShotSize, color); }

// Runs of 1 to `longestRun` pixels, in black and `colors` - 1 others.
Colors Runs(unsigned colors, unsigned longestRun, unsigned seed = 1) {
  std::mt19937 random(seed);
  Colors picture;
  while (picture.size() < kShotSize) {
    const uint16_t color = random() % colors * 0x49B & 0xFFF;
    picture.resize(picture.size() + 1 + random() % longestRun, color);
  }
  picture.resize(kShotSize);
  return picture;
}

// Puts the picture in a frame, with junk in every bit and pixel that a capture must ignore.
int Capture(const Colors& picture) {
  constexpr int kPitch = 1024;
  std::vector<uint16_t> pixels(kPitch * kFrameHeight, 0x1234);
  for (int i = 0; i < kShotSize; ++i) {
    const int color = picture[i];
    pixels[i / kShotWidth * kPitch + i % kShotWidth * 2] =
        (color & 0xF00) << 4 | (color & 0x0F0) << 3 | (color & 0x00F) << 1 | (i & 0x0861);
  }
  Screenshot_KeepFrame({pixels.data(), kPitch});
  return Screenshot_Capture();
}

// Each gives the picture in RGB, top row first.
struct Decoder {
  const char* name;
  std::string (*rgb)(const std::string& path);
};

const Decoder kImageMagick = {
    "ImageMagick", [](const std::string& path) {
      // Some releases leave a TGA's bottom row first, and only note that it is.
      return RunCommand("convert -regard-warnings " + path + " -auto-orient -depth 8 rgb:-");
    }};

const Decoder kPillow = {
    "Pillow", [](const std::string& path) {
      return RunCommand(
          "/usr/bin/python3 -c 'import sys; from PIL import Image; "
          "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert(\"RGB\").tobytes())' " +
          path);
    }};

// A palette has the low bits of every colour but black set; true colour has a 0 as its fifth bit.
void ExpectDecodesTo(const Decoder& decoder, const std::string& path, const Colors& picture,
                     bool trueColor) {
  const std::string rgb = decoder.rgb(path);
  ASSERT_EQ(rgb.size(), 3u * kShotSize) << decoder.name << " " << path;
  for (size_t i = 0; i < rgb.size(); ++i) {
    const int color = picture[i / 3];
    const int nibble = color >> (8 - i % 3 * 4) & 0xF;
    const double expected = trueColor ? nibble * 2 * 255 / 31.0 : color == 0 ? 0 : nibble * 16 + 15;
    ASSERT_NEAR(static_cast<uint8_t>(rgb[i]), expected, 0.99)
        << decoder.name << " " << path << ", pixel " << i / 3;
  }
}

class Screenshot : public testing::Test {
  void SetUp() override { fs::create_directory("shot"); }
  ScratchFolder folder_;
};

// Runs longer than a row test that no packet holds pixels of two rows, which a reader may refuse.
TEST_F(Screenshot, ImageMagickAndPillowReadBackEveryPixel) {
  struct Case {
    const char* name;
    Colors picture;
    int colors;
  };
  for (const auto& [name, picture, colors] :
       {Case{"black", Flat(0), 1},
        {"flat, and black counts all the same", Flat(0x0F0), 2},
        {"noise that fills the dictionary again and again", Runs(16, 1), 16},
        {"runs longer than a packet", Runs(4, 400), 4},
        {"a dictionary that fills just as the codes widen", Runs(2, 14, 2), 2},
        {"a full palette", Runs(256, 1), 256},
        {"one colour too many", Runs(257, 2), 257},
        {"every colour", Runs(4096, 1), 4096}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Capture(picture), colors);
    std::vector<std::string> paths;
    for (const bool wantGif : {false, true}) {
      const auto [saved, path, error] = Screenshot_Save(wantGif);
      ASSERT_TRUE(saved) << error;
      EXPECT_TRUE(path.ends_with(wantGif && colors <= 256 ? ".gif" : ".tga")) << path;
      for (const Decoder& decoder : {kImageMagick, kPillow}) {
        ExpectDecodesTo(decoder, path, picture, colors > 256);
      }
      paths.push_back(path);
    }
    EXPECT_TRUE(kPillow.rgb(paths[0]) == kPillow.rgb(paths[1])) << "the TGA and the GIF differ";
  }
}

TEST_F(Screenshot, PacksAFlatTgaIntoRunsThatEndWithTheirRows) {
  Capture(Flat(0x0F1));
  Bytes expected = {0, 1, 9, 0, 0, 2, 0, 24, 0, 0, 0, 0, 0x90, 1, 0x2C, 1, 8, 0};
  expected.insert(expected.end(), {0, 0, 0, 31, 255, 15});
  for (int row = 0; row < kShotHeight; ++row) {
    expected.insert(expected.end(), {0xFF, 1, 0xFF, 1, 0xFF, 1, 0x80 | 15, 1});  // 3 x 128 + 16
  }
  EXPECT_EQ(ReadFile(Screenshot_Save(false).path), expected);
}

TEST_F(Screenshot, WritesTrueColourBottomRowFirst) {
  constexpr size_t kHeaderSize = 18;
  Colors picture = Runs(257, 2);
  picture.front() = 0x123;
  picture.back() = 0xF1E;
  Capture(picture);
  const Bytes tga = ReadFile(Screenshot_Save(true).path);
  ASSERT_EQ(tga.size(), kHeaderSize + 2 * kShotSize);
  EXPECT_EQ(Bytes(tga.begin(), tga.begin() + kHeaderSize),
            Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x90, 1, 0x2C, 1, 16, 0}));
  EXPECT_EQ(ReadLe16(tga, kHeaderSize + 2 * (kShotWidth - 1)), 0x785C);
  EXPECT_EQ(ReadLe16(tga, kHeaderSize + 2 * (kShotSize - kShotWidth)), 0x0886);
}

// Frames go on being kept while the machine is stopped, as a debugger step draws them; the capture
// changes only at the next stop. A frame that could not be locked was never drawn.
TEST_F(Screenshot, TheCaptureIsTheLastFrameKeptWhenTheMachineStopped) {
  EXPECT_EQ(Screenshot_ColorCount(), 1);
  Capture(Flat(0xF00));
  Screenshot_KeepFrame({});
  EXPECT_EQ(Screenshot_Capture(), 2);
  std::vector<uint16_t> white(kFrameWidth * kFrameHeight, 0xFFFF);
  Screenshot_KeepFrame({white.data()});
  EXPECT_EQ(Screenshot_Pixels()[0], 0xF000);
  EXPECT_EQ(Screenshot_ColorCount(), 2);
  Screenshot_Capture();
  EXPECT_EQ(Screenshot_Pixels()[0], 0xFFFF);
}

TEST_F(Screenshot, NeverTakesANameThatIsInUse) {
  WriteFile("shot/Orvel_000.gif", Bytes{1});
  fs::permissions("shot/Orvel_000.gif", fs::perms::owner_write);
  fs::create_symlink("../elsewhere", "shot/Orvel_001.gif");
  EXPECT_THAT(Screenshot_Save(true), FieldsAre(true, "shot/Orvel_002.gif", 0));
  EXPECT_THAT(Screenshot_Save(true), FieldsAre(true, "shot/Orvel_003.gif", 0));
  EXPECT_THAT(Screenshot_Save(false), FieldsAre(true, "shot/Orvel_000.tga", 0));
  EXPECT_EQ(ReadFile("shot/Orvel_002.gif"), ReadFile("shot/Orvel_003.gif"));
  EXPECT_EQ(fs::file_size("shot/Orvel_000.gif"), 1u);
  EXPECT_FALSE(fs::exists("elsewhere"));
}

TEST_F(Screenshot, AFailureIsReportedWithItsErrorAndLeavesNoFile) {
  // A small file fails only as it is closed, a large one while it is written.
  for (const Colors& picture : {Flat(0), Runs(256, 1)}) {
    Capture(picture);
    const ScreenshotResult result = [] {
      const FullDisk full(100);
      return Screenshot_Save(true);
    }();
    EXPECT_THAT(result, FieldsAre(false, "shot/Orvel_000.gif", EFBIG));
    EXPECT_TRUE(fs::is_empty("shot"));
  }
  fs::remove("shot");
  EXPECT_THAT(Screenshot_Save(false), FieldsAre(false, "shot/Orvel_000.tga", ENOENT));
}

}  // namespace
