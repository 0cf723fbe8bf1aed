/*
 * Checks how floppy images are identified, unpacked and loaded, as plain ST, MSA and DIM files and
 * as entries of ZIP archives. Helpers build an image in memory, damage or resize it, and write it
 * to a scratch folder, where the disk functions open it by its path. Loading fills the global
 * image and geometry, which the tests compare with the sectors they started from. A refused file
 * must leave those globals as they were, so one test keeps a disk loaded through all its failures.
 */
#include "floppy/disk_image.h"

#include <gmock/gmock.h>

#include "common/byte_order.h"
#include "support/disks.h"

namespace {

using testing::FieldsAre;

// The loaded image keeps the bytes of each word swapped. The swap is undone on a copy, so that the
// disk in place stays as it is for later checks.
Bytes LoadedSectors() {
  Bytes sectors = g_diskImage;
  SwapBytePairs(sectors);
  return sectors;
}

auto LoadedGeometry() { return std::tuple(g_diskTracks, g_diskSides, g_diskSectorsPerTrack); }

// Overwrites bytes and never lengthens the image, so the patch has to end within it. The parameter
// is a copy, and one image can serve for many cases.
Bytes Patched(Bytes bytes, size_t at, const Bytes& patch) {
  std::ranges::copy(patch, bytes.begin() + at);
  return bytes;
}

// Cuts the end off, or fills up with zeros.
Bytes Resized(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes Blank(size_t sectors) { return Bytes(sectors * kSectorSize); }

// One track of one sector, whose record is `record` and ends the file: runs of nothing lead up
// to it, since a file has to be as long as a sector.
Bytes MsaEndingIn(const Bytes& record) {
  // A header for one sector per track, one side and tracks 0 to 0, then a record length of 4. As
  // that is not 512, the track counts as packed.
  Bytes msa = {0x0E, 0x0F, 0, 1, 0, 0, 0, 0, 0, 0, 0, 4};
  // Each group is a run of the byte 9 with a count of 0 and unpacks to nothing. The 128 groups
  // take up 512 bytes, so the file is long enough even with a short record at its end.
  for (int i = 0; i < 128; ++i) msa.insert(msa.end(), {0xE5, 9, 0, 0});
  for (const uint8_t byte : record) msa.push_back(byte);
  return msa;
}

Bytes Zipped(const Bytes& file, int level) {
  WriteFile("entry", file);
  ZipFiles("entry.zip", "entry", level);
  return ReadFile("entry.zip");
}

// The zip program never chooses fixed codes, or deflated blocks that are all stored, for a disk.
// Written to a pipe, an archive has its entries' sizes after their data, as streaming writers do.
void ZipWithPython(const std::string& archive, const std::string& files, const std::string& how,
                   bool toPipe = false) {
  // Replaces the function by which zipfile makes its compressor, so that `how` decides on the kind
  // of blocks. The real function is kept in `make` first, as the replacement would otherwise call
  // itself. The wbits of -15 give bare deflate data without a zlib header, which is what a ZIP
  // entry holds. Going through cat makes the output a pipe, in which zipfile cannot seek back to
  // fill in the sizes.
  RunCommand(
      "python3 -c 'import sys, zipfile, zlib\n"
      "make = zlib.compressobj\n"
      "zlib.compressobj = lambda *_: make(wbits=-15, " +
      how +
      ")\n"
      "out = sys.stdout.buffer if sys.argv[1] == \"-\" else sys.argv[1]\n"
      "with zipfile.ZipFile(out, \"w\", zipfile.ZIP_DEFLATED) as archive:\n"
      "  for name in sys.argv[2:]: archive.write(name)' " +
      (toPipe ? "- " + files + " | cat >" + archive : archive + " " + files));
}

class DiskImageTest : public testing::Test {
  const ScratchFolder folder_;
};

TEST_F(DiskImageTest, EveryFormatAndPackingGivesTheSameSectors) {
  const TestDisk disk{.tracks = 82, .sides = 2, .sectorsPerTrack = 10};
  const Bytes sectors = disk.St();
  WriteFile("disk.st", sectors);
  WriteFile("disk.msa", disk.Msa());
  WriteFile("disk.dim", disk.Dim());
  const std::string files = "disk.st disk.msa disk.dim";
  for (const int level : {0, 1, 9}) ZipFiles(std::to_string(level) + ".zip", files, level);
  ZipWithPython("stored.zip", files, "level=0");
  ZipWithPython("fixed.zip", files, "strategy=zlib.Z_FIXED");
  ZipWithPython("python1.zip", files, "level=1");
  ZipWithPython("python9.zip", files, "level=9");
  ZipWithPython("streamed.zip", files, "level=6", /*toPipe=*/true);
  constexpr uint16_t kSizesAfterData = 0x0008;
  // Makes sure that the pipe had its effect: the flags at offset 6 of the entry's header must say
  // that the sizes follow the data. Without this, the case could turn into one more ordinary
  // archive unnoticed.
  ASSERT_TRUE(ReadLe16(ReadFile("streamed.zip"), 6) & kSizesAfterData);

  for (const char* folder : {".", "0.zip", "1.zip", "9.zip", "stored.zip", "fixed.zip",
                             "python1.zip", "python9.zip", "streamed.zip"}) {
    for (const char* name : {"disk.st", "disk.msa", "disk.dim"}) {
      const std::filesystem::path path = std::filesystem::path(folder) / name;
      ASSERT_TRUE(Disk_Load(path)) << path;
      EXPECT_TRUE(LoadedSectors() == sectors) << path;
      EXPECT_THAT(LoadedGeometry(), FieldsAre(82, 2, 10)) << path;
    }
  }
}

TEST_F(DiskImageTest, IdentifiesFormatAndGeometry) {
  using enum DiskFormat;
  const Bytes msaHeader = {0x0E, 0x0F, 0, 9, 0, 1, 0, 0, 0, 79};
  // Many sizes fit several layouts, and the cases fix which one wins. 1620 sectors are 81 tracks
  // of 10 or 90 of 9 on two sides, and ten wins; 1760 are 80 tracks of 11 or 88 of 10, and 80
  // tracks win. A boot sector decides only if it agrees with the size: one for 1440 sectors is
  // passed over in a file of 1600. Where it counts 20 sectors at 9 per track, the two whole tracks
  // give 18. An MSA header that starts at track 1 is not taken for one, and the size decides.
  const struct {
    const char* name;
    Bytes file;
    DiskFormat format;
    int tracks, sides, sectorsPerTrack;
    uint32_t imageSize;
  } cases[] = {
      {"nine sectors before ten", Blank(1440), St, 80, 2, 9, 1440 * 512},
      {"one side of nine", Blank(720), St, 80, 1, 9, 720 * 512},
      {"ten sectors of 81 before nine of 90", Blank(1620), St, 81, 2, 10, 1620 * 512},
      {"eleven sectors of 80 before ten of 88", Blank(1760), St, 80, 2, 11, 1760 * 512},
      {"eleven sectors", Blank(1826), St, 83, 2, 11, 1826 * 512},
      {"ten sectors when no layout has 80 tracks", Blank(1800), St, 90, 2, 10, 1800 * 512},
      {"one side", Blank(910), St, 91, 1, 10, 910 * 512},
      {"a sector to spare", Blank(1441), St, 80, 2, 9, 1441 * 512},
      {"boot sector", TestDisk().St(), St, 80, 2, 9, 1440 * 512},
      {"boot sector of another size", Resized(TestDisk().St(), 1600 * 512), St, 80, 2, 10,
       1600 * 512},
      {"boot sector with part of a track", Patched(Blank(20), 0x13, {20, 0, 0, 0, 0, 9, 0, 1}), St,
       2, 1, 9, 18 * 512},
      {"MSA", Resized(msaHeader, 400'000), Msa, 80, 2, 9, 1440 * 512},
      {"MSA from track 1", Resized(Patched(msaHeader, 7, {1}), 720 * 512), St, 80, 1, 9, 720 * 512},
      {"DIM", TestDisk{3, 1, 11}.Dim(), Dim, 3, 1, 11, 33 * 512},
      {"DIM from track 1", Patched(TestDisk{1, 1, 9}.Dim(), 10, {1}), Unknown, 0, 0, 0, 4640},
      {"no whole tracks", Blank(13), Unknown, 0, 0, 0, 13 * 512},
      {"too large", Blank(1840), Unknown, 0, 0, 0, 1840 * 512},
      {"under a sector", Resized(msaHeader, 511), Unknown, 0, 0, 0, 511},
  };
  for (const auto& [name, file, format, tracks, sides, sectorsPerTrack, imageSize] : cases) {
    WriteFile("file", file);
    // The ratio is that of the file to the sectors it stands for: a packed file is below 1, and
    // one with a sector to spare just above. A file of unknown format has 0.
    const float ratio = format == Unknown ? 0 : 1.0f * file.size() / imageSize;
    EXPECT_THAT(Disk_Identify("file"),
                FieldsAre(format, file.size(), imageSize, sides, sectorsPerTrack, tracks,
                          testing::FloatEq(ratio), DiskLoadError::None))
        << name;
  }
}

TEST_F(DiskImageTest, FindsAnEntryByItsNameInAnyCase) {
  std::filesystem::create_directory("zip");
  // The two images differ in their sectors per track, 9 and 10, so the number tells which of them
  // was found. A 0 means that none was.
  WriteFile("zip/a.st", Blank(9));
  WriteFile("game.st", Blank(10));
  ZipFiles("Set.ZIP", "zip/a.st game.st");
  const std::pair<const char*, int> cases[] = {
      {"Set.ZIP/GAME.St", 10}, {"zip/a.st", 9}, {"Set.ZIP/a.st", 0},
      {"Set.ZIP/game", 0},     {"Set.ZIP/", 0}, {"none.zip/a", 0},
      {"game.st/game.st", 0},  {"zip", 0},      {"", 0}};
  for (const auto& [path, sectorsPerTrack] : cases) {
    EXPECT_EQ(Disk_Identify(path).sectorsPerTrack, sectorsPerTrack) << path;
  }
}

// Only a file is opened as an archive: a folder named games.zip holds images, and archives too.
TEST_F(DiskImageTest, AFolderNamedLikeAnArchiveIsAFolder) {
  const TestDisk disk{.tracks = 3};
  RunCommand("mkdir games.zip");
  WriteFile("games.zip/disk.st", disk.St());
  // With -m, zip moves inner.st into the archive, so the second path can be found only by opening
  // set.zip inside the folder.
  RunCommand("cd games.zip && cp disk.st inner.st && zip -qm set.zip inner.st");
  for (const char* path : {"games.zip/disk.st", "games.zip/set.zip/inner.st"}) {
    EXPECT_THAT(Disk_Identify(path), FieldsAre(DiskFormat::St, disk.St().size(), disk.St().size(),
                                               2, 9, 3, 1.0f, DiskLoadError::None))
        << path;
    // Without this, the second path could pass on the sectors that the first one left behind.
    Disk_Free();
    ASSERT_TRUE(Disk_Load(path)) << path;
    EXPECT_TRUE(LoadedSectors() == disk.St()) << path;
  }
}

TEST_F(DiskImageTest, NamesTheFileThatHoldsAnImage) {
  RunCommand("mkdir games.zip && touch games.zip/a.st && cd games.zip && zip -q set.zip a.st");
  // An entry is held by its archive even if the archive has no entry of that name, as with
  // sub/a.st. If there is no such archive, the path stands for itself.
  const std::pair<const char*, const char*> cases[] = {
      {"games.zip/a.st", "games.zip/a.st"},
      {"games.zip/set.zip/a.st", "games.zip/set.zip"},
      {"games.zip/set.zip/sub/a.st", "games.zip/set.zip"},
      {"none.zip/a.st", "none.zip/a.st"},
  };
  for (const auto& [path, file] : cases) EXPECT_EQ(Disk_HoldingFile(path), file) << path;
}

// Listed by the archive, but not opened, whether it holds its sizes after its data or not.
TEST_F(DiskImageTest, SaysWhyAnEntryOfAnArchiveIsNotOpened) {
  WriteFile("game.st", TestDisk().St());
  RunCommand(
      "mkdir -p sub/deeper && cp game.st sub && cp game.st sub/deeper && "
      "truncate -s 200M big.st && zip -qr set.zip game.st sub big.st && "
      "zip -q -P secret locked.zip game.st");
  ZipWithPython("streamed.zip", "big.st", "level=1", /*toPipe=*/true);
  using enum DiskLoadError;
  // The same sub/deeper/game.st opens from real folders but not from folders within an archive,
  // and the latter has an error of its own, unlike a name that is not there at all.
  const std::pair<const char*, DiskLoadError> cases[] = {
      {"set.zip/game.st", None},
      {"sub/deeper/game.st", None},
      {"set.zip/sub/game.st", InArchiveFolder},
      {"set.zip/SUB/deeper/Game.ST", InArchiveFolder},
      {"set.zip/sub/none.st", Unreadable},
      {"set.zip/big.st", TooLarge},
      {"streamed.zip/big.st", TooLarge},
      {"locked.zip/game.st", Encrypted},
  };
  for (const auto& [path, error] : cases) {
    // Identifying and loading must give the same reason, so that what is said of a file beforehand
    // holds when it is inserted.
    EXPECT_EQ(Disk_Identify(path).problem, error) << path;
    EXPECT_EQ(Disk_Load(path).error, error) << path;
  }
}

TEST_F(DiskImageTest, LoadsWhatIsOddButSound) {
  const TestDisk disk{.tracks = 2};
  // The file ends 1001 bytes into the sectors, after the DIM header of 32 bytes. What is missing
  // must load as zeros, which the second resize below supplies in the expected sectors.
  const Bytes shortDim = Resized(disk.Dim(), 32 + 1001);
  const Bytes shortSectors = Resized(Resized(disk.St(), 1001), disk.St().size());
  // In the third case the file goes on far beyond the 2 * 2 * 9 sectors that its header calls for,
  // and the rest is ignored. In the last, the run's count is $0200, which fills the one sector of
  // 512 bytes exactly.
  const std::pair<Bytes, Bytes> cases[] = {
      {shortDim, shortSectors},
      {Zipped(shortDim, 6), shortSectors},
      {Zipped(Resized(disk.Dim(), 100'000), 6), disk.St()},
      {MsaEndingIn({0xE5, 7, 2, 0}), Bytes(512, 7)},
  };
  for (const auto& [file, sectors] : cases) {
    WriteFile("file", file);
    EXPECT_TRUE(Disk_Load("file"));
    EXPECT_TRUE(LoadedSectors() == sectors);
  }
}

TEST_F(DiskImageTest, ARefusedFileLeavesTheDiskInPlaceAndSaysWhy) {
  // The layout differs from the 5 tracks, 2 sides and 9 sectors of the images refused below, so a
  // geometry that was changed too early would show.
  const TestDisk inPlace{.tracks = 3, .sides = 1, .sectorsPerTrack = 10};
  WriteFile("file", inPlace.St());
  ASSERT_TRUE(Disk_Load("file"));

  const TestDisk disk{.tracks = 5};
  const Bytes msa = disk.Msa();
  const Bytes dim = disk.Dim();
  const Bytes stored = Zipped(dim, 0);
  const Bytes deflated = Zipped(dim, 6);
  using enum DiskLoadError;
  // The patches go to known fields. At offset 22 of the ZIP header is the unpacked size, 46112 or
  // $B420, low byte first: {0, $20} makes it 8192, too few, and a 1 at offset 24 adds 65536, too
  // many. The MSA runs of $01FF and $0201 miss the sector's 512 bytes by one either way. The DIM
  // that wraps has $1001 sectors on 1025 tracks and two sides, or 4,300,211,200 bytes, which 32
  // bits would cut to 5,243,904.
  const struct {
    const char* name;
    Bytes file;
    DiskLoadError error;
  } cases[] = {
      {"stored, a wrong byte", Patched(stored, 9000, {1, 2, 3}), Damaged},
      {"stored, cut short", Resized(stored, 9000), Damaged},
      {"deflated, wrong bytes", Patched(deflated, 9000, {1, 2, 3}), Damaged},
      {"deflated, cut short", Resized(deflated, deflated.size() - 200), Damaged},
      {"deflated, a wrong CRC", Patched(deflated, 14, {1, 2, 3}), Damaged},
      {"deflated, longer than it says", Patched(deflated, 22, {0, 0x20}), Damaged},
      {"deflated, shorter than it says", Patched(deflated, 24, {1}), Damaged},
      {"damage after the last sector", Patched(Zipped(Resized(dim, 99'000), 0), 98'000, {1}),
       Damaged},
      {"MSA, cut in a plain track", Resized(msa, 4000), Damaged},
      {"MSA, a track missing", Patched(msa, 9, {5}), Damaged},
      {"MSA, cut in a packed track", MsaEndingIn({0xE5, 7, 1, 0xFF}), Damaged},
      {"MSA, cut in a run", MsaEndingIn({0xE5, 7, 2}), Damaged},
      {"MSA, a run past its track", MsaEndingIn({0xE5, 7, 2, 1}), Damaged},
      {"MSA, no sectors", Patched(msa, 2, {0, 0}), Damaged},
      {"DIM, no sides", Patched(dim, 14, {0}), Damaged},
      {"DIM, three sides", Patched(dim, 14, {3}), TooLarge},
      {"DIM, 500 sectors", Patched(dim, 8, {0xF4, 1}), TooLarge},
      {"DIM, 300 tracks", Patched(dim, 12, {0x2B, 1}), TooLarge},
      {"DIM, 16 MB", Patched(dim, 8, {64, 0, 0, 0, 255}), TooLarge},
      {"DIM, a size that wraps round", Patched(dim, 8, {0x01, 0x10, 0, 0, 0x00, 0x04}), TooLarge},
      {"ST, no whole track", Patched(Blank(1), 0x13, {1, 0, 0, 0, 0, 9, 0, 1}), Damaged},
      {"no floppy", Bytes(1000, 'x'), UnknownFormat},
  };
  // Compares with the image in memory, since the file it was loaded from is overwritten by the
  // first case.
  const auto expectInPlace = [&](const std::string& name) {
    EXPECT_TRUE(LoadedSectors() == inPlace.St()) << name;
    EXPECT_THAT(LoadedGeometry(), FieldsAre(3, 1, 10)) << name;
  };
  // The disk is not loaded again between cases, so if one case disturbs it, the later ones fail
  // too: the first name reported is the one to look at.
  for (const auto& [name, file, error] : cases) {
    WriteFile("file", file);
    EXPECT_EQ(Disk_Load("file").error, error) << name;
    expectInPlace(name);
  }

  EXPECT_EQ(Disk_Load("missing").error, Unreadable);
  // 3 GB is more than a signed 32-bit size can hold, so the limit has to be tested on the full
  // size.
  RunCommand("truncate -s 3G huge.st");  // sparse, and far beyond any floppy
  EXPECT_EQ(Disk_Load("huge.st").error, TooLarge);
  expectInPlace("missing or huge");
}

}  // namespace
