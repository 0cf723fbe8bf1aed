/*
 * Opens plain files and ZIP archives through the same Zip_ calls and checks reading, seeking,
 * walking from entry to entry and the verdict at closing. The fixture writes two disk images into
 * a scratch folder, and the tests pack them with shell tools, sometimes patching bytes of the
 * archive afterwards to get entries that cannot be read or do not match their checksum.
 */
#include "floppy/zip_file.h"

#include <gtest/gtest.h>

#include "common/byte_order.h"
#include "support/disks.h"

namespace {

class ZipFileTest : public testing::Test {
 protected:
  ZipFileTest() {
    WriteFile("small", small_);
    WriteFile("large", large_);
  }

  // Cuts the buffer down to the count that Zip_Read returns, so an empty result stands for the end
  // of the entry as well as for an entry that cannot be read.
  static Bytes Read(ZipFile& zip, size_t count) {
    Bytes bytes(count);
    bytes.resize(Zip_Read(zip, bytes));
    return bytes;
  }

  const ScratchFolder folder_;
  const Bytes small_ = TestDisk{.tracks = 10}.St();
  const Bytes large_ = TestDisk{.tracks = 30}.St();  // too large to be kept in memory
};

TEST_F(ZipFileTest, SeeksAndReadsAnyKindOfEntry) {
  ZipFiles("stored.zip", "small large", 0);
  ZipFiles("small.zip", "small large");
  ZipFiles("large.zip", "large small");
  // An archive opens at the entry that was packed first, so large.zip is expected to give large_.
  const std::pair<const char*, const Bytes&> cases[] = {
      {"small", small_}, {"stored.zip", small_}, {"small.zip", small_}, {"large.zip", large_}};
  for (const auto& [path, data] : cases) {
    SCOPED_TRACE(path);
    ZipHandle zip = Zip_Open(path);
    ASSERT_TRUE(zip);
    EXPECT_EQ(Read(*zip, 512), Bytes(data.begin(), data.begin() + 512));

    // Both targets lie outside the entry, one byte past the end and 512 - 513 = -1. A refused seek
    // must leave the position at 512.
    EXPECT_FALSE(Zip_Seek(*zip, 1, SeekOrigin::End));
    EXPECT_FALSE(Zip_Seek(*zip, -513, SeekOrigin::Current));
    EXPECT_EQ(Zip_Tell(*zip), 512);
    EXPECT_TRUE(Zip_Seek(*zip, -10, SeekOrigin::End));
    EXPECT_EQ(Read(*zip, 512), Bytes(data.end() - 10, data.end()));
    EXPECT_EQ(Read(*zip, 512), Bytes());

    EXPECT_TRUE(Zip_Seek(*zip, 0, SeekOrigin::Start));
    EXPECT_TRUE(Read(*zip, 1 << 20) == data);
    EXPECT_TRUE(Zip_VerifyEntry(*zip));
    EXPECT_TRUE(Zip_Close(std::move(zip)));
  }
}

TEST_F(ZipFileTest, WalksPastEntriesThatItCannotRead) {
  RunCommand("cp small secret && truncate -s 9M huge && zip -q -Z bzip2 set.zip large");
  Bytes archive = ReadFile("set.zip");
  // The end record is 22 bytes long without a comment and holds the directory's offset 6 bytes
  // before its end. The next zip run writes its first new entry, secret, at that offset, so it has
  // to be read before that run.
  const size_t secretOffset = ReadLe32(archive, archive.size() - 6);  // where the directory is now
  RunCommand("zip -q set.zip secret huge small");
  archive = ReadFile("set.zip");
  archive[secretOffset + 6] |= 1;  // encrypted
  WriteFile("set.zip", archive);

  const ZipHandle zip = Zip_Open("set.zip");
  for (const char* name : {"large", "secret", "huge"}) {
    EXPECT_EQ(Zip_EntryName(*zip), name);
    EXPECT_EQ(Read(*zip, 1), Bytes());
    EXPECT_EQ(Zip_Tell(*zip), -1);
    EXPECT_TRUE(Zip_NextEntry(*zip));
  }
  EXPECT_TRUE(Read(*zip, 1 << 20) == small_);
  // Asked twice, since a walk that has ended must stay ended.
  EXPECT_FALSE(Zip_NextEntry(*zip));
  EXPECT_FALSE(Zip_NextEntry(*zip)) << "the walk began again";
}

TEST_F(ZipFileTest, PlainFileIsOneUnnamedEntry) {
  const ZipHandle zip = Zip_Open("small");
  EXPECT_EQ(Zip_EntryName(*zip), "");
  EXPECT_FALSE(Zip_NextEntry(*zip));
  EXPECT_FALSE(Zip_Open("missing"));
}

TEST_F(ZipFileTest, CloseTellsIfTheEntryCameOutWhole) {
  ZipFiles("set.zip", "small");
  ZipHandle zip = Zip_Open("set.zip");
  Read(*zip, 512);
  EXPECT_FALSE(Zip_Close(std::move(zip))) << "decoded further than was asked";

  Bytes archive = ReadFile("set.zip");
  // Only the stored checksum changes, not the packed data, so the read below still gives the right
  // bytes and the mismatch shows up at closing.
  archive[14] ^= 1;  // the CRC-32
  WriteFile("set.zip", archive);
  zip = Zip_Open("set.zip");
  EXPECT_TRUE(Read(*zip, 1 << 20) == small_);
  EXPECT_FALSE(Zip_Close(std::move(zip)));
}

}  // namespace
