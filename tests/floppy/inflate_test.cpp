/*
 * Runs DEFLATE streams through the inflater and checks both the bytes that come out and how the
 * stream ended. Inflate feeds a stream piece by piece and sums up the run as a Result. The streams
 * come from a packer by way of DeflateFile, or are spelled out bit by bit and packed by FromBits.
 * The piece size varies, so the inflater has to carry its state from one feed to the next.
 */
#include "floppy/inflate.h"

#include <gtest/gtest.h>

#include <random>

#include "common/text.h"
#include "support/disks.h"

namespace {

enum class Outcome { Clean, Unclean, Error };

struct Result {
  Outcome outcome;
  Bytes output;
};

// A true result from Inflater_Destroy means Clean. Otherwise the last feed decides: if it was
// refused the outcome is Error, and if it was accepted the outcome is Unclean.
Result Inflate(std::span<const uint8_t> stream, size_t pieceSize) {
  Bytes output;
  InflaterHandle inflater = Inflater_Create([&output](std::span<const uint8_t> bytes) {
    output.insert(output.end(), bytes.begin(), bytes.end());
    return true;
  });
  bool fed = true;
  for (size_t at = 0; at < stream.size(); at += pieceSize) {
    // Feeding goes on after a refusal, so that a later piece being accepted again shows up as a
    // failure.
    const bool failedBefore = !fed;
    fed = Inflater_Feed(*inflater, stream.subspan(at, std::min(pieceSize, stream.size() - at)));
    EXPECT_FALSE(failedBefore && fed) << "an error is final";
  }
  const bool clean = Inflater_Destroy(std::move(inflater));
  return {clean ? Outcome::Clean : fed ? Outcome::Unclean : Outcome::Error, output};
}

// Bits in the order in which they are sent: a number lowest first, a code highest first.
Bytes FromBits(std::string bits) {
  std::erase(bits, ' ');
  Bytes bytes((bits.size() + 7) / 8);
  // The first bit sent lands in the lowest bit of its byte: "1 10" gives 1 + 2 = 3. Unused high
  // bits of the last byte stay 0.
  for (size_t i = 0; i < bits.size(); ++i) bytes[i / 8] |= (bits[i] - '0') << i % 8;
  return bytes;
}

TEST(Inflate, DecodesEachKindOfBlockInPiecesOfAnySize) {
  // The tail's bytes grow rarer and rarer, which makes for long codes.
  Bytes data = TestDisk{.tracks = 8}.St();
  std::minstd_rand random;
  // The generator stays below 2^31, so the count is at least 1: about half of these bytes are 1, a
  // quarter are 2, and so on. The default seed gives the same data on each run.
  for (int i = 0; i < 40'000; ++i) data.push_back(std::countl_zero(uint32_t(random())));
  const ScratchFolder folder;
  WriteFile("data", data);

  const struct {
    int level;
    const char* strategy;
    int firstBlockType;
  } packers[] = {{0, "Z_DEFAULT_STRATEGY", 0}, {6, "Z_FIXED", 1},
                 {1, "Z_DEFAULT_STRATEGY", 2}, {9, "Z_DEFAULT_STRATEGY", 2},
                 {6, "Z_HUFFMAN_ONLY", 2},     {6, "Z_RLE", 2}};
  for (const auto& [level, strategy, firstBlockType] : packers) {
    const Bytes stream = DeflateFile("data", level, strategy);
    // Bit 0 is the last-block flag and the next two bits are the type, so a first byte ending in
    // 101 gives 2. This makes sure that the packer really produced the kind of block under test.
    ASSERT_EQ(stream[0] >> 1 & 3, firstBlockType) << strategy;
    for (const size_t pieceSize : {1, 8192, 1 << 20}) {
      const Result result = Inflate(stream, pieceSize);
      EXPECT_TRUE(result.outcome == Outcome::Clean && result.output == data)
          << strategy << " at level " << level << " in pieces of " << pieceSize;
    }
  }
}

TEST(Inflate, JudgesHandMadeStreams) {
  const std::string stored = "1 00 00000";
  const std::string fixed = "1 10";
  const std::string a = "10010001";  // in the fixed code
  const std::string end = "0000000";

  // 258 + 1 code lengths, in a code where 00 is length 0, 01 is 1, 10 is 2 and 11 a run of zeros.
  const std::string dynamic =
      "1 01 10000 00000 0111  000 000 010 010" + std::string(33, '0') + "010 000 010";
  // Places the four code lengths that vary. A run of 86 + 11 = 97 zeros leads up to 'a', runs of
  // 138 and 20 lead up to the end code at 256, then come length code 257 (a match of 3) and the
  // distance code. With 10, 01, 10, 01 the codes become end 0, 'a' 10 and match 11, so "10 11 0 10
  // 0" decodes to "aaaaa".
  const auto lengths = [](const char* forA, const char* forEnd, const char* forThree,
                          const char* forDistanceOne) {
    return Text_Format("11 0110101 %s 11 1111111 11 1001000 %s %s %s", forA, forEnd, forThree,
                       forDistanceOne);
  };

  const struct {
    const char* name;
    std::string bits;
    Outcome outcome;
    std::string output{};
  } cases[] = {
      {"empty stored block", stored + std::string(16, '0') + std::string(16, '1'), Outcome::Clean},
      {"overlapping match", fixed + a + "0000010 00000" + end, Outcome::Clean, "aaaaa"},
      {"short last codes", dynamic + lengths("10", "01", "10", "01") + "10 11 0 10 0",
       Outcome::Clean, "aaaaa"},
      {"no distance code", dynamic + lengths("01", "01", "00", "00") + "0 1", Outcome::Clean, "a"},
      {"only an end code", dynamic + lengths("00", "01", "00", "00") + "0", Outcome::Clean},
      {"no last block", "0 10" + a + end, Outcome::Unclean, "a"},
      {"cut short", fixed + a + "10010", Outcome::Unclean, "a"},
      {"block type 3", "1 11 00000" + fixed + end, Outcome::Error},
      {"stored lengths differ", stored + std::string(32, '0'), Outcome::Error},
      {"match before the start", fixed + a + "0000001 00001" + end, Outcome::Error},
      {"length code 286", fixed + a + "11000110 00000" + end, Outcome::Error},
      {"distance code 30", fixed + a + "0000001 11110" + end, Outcome::Error},
      {"incomplete code", dynamic + lengths("10", "01", "00", "01") + "0", Outcome::Error},
      {"oversubscribed code", dynamic + lengths("01", "01", "01", "01") + "1", Outcome::Error},
      {"match with no distance code", dynamic + lengths("10", "01", "10", "00") + "10 11 0 0",
       Outcome::Error},
      {"run past the last length", dynamic + "11 1111111 11 1111111", Outcome::Error},
      {"repeat of no length", "1 01 00000 00000 0000 100 000 000 100 1 00", Outcome::Error},
  };
  for (const auto& [name, bits, outcome, output] : cases) {
    for (const size_t pieceSize : {1, 100}) {
      const Result result = Inflate(FromBits(bits), pieceSize);
      EXPECT_EQ(result.outcome, outcome) << name;
      // How much came out before the error is left open.
      if (outcome == Outcome::Error) continue;
      EXPECT_EQ(std::string(result.output.begin(), result.output.end()), output) << name;
    }
  }
  // The block takes 3 + 7 = 10 bits and ends in the second byte. The 14 zeros fill up three bytes,
  // so one whole byte is left over, which is more than padding.
  EXPECT_EQ(Inflate(FromBits(fixed + end + std::string(14, '0')), 100).outcome, Outcome::Unclean);
}

// The packers at hand never reach back quite this far.
TEST(Inflate, CopiesFromTheFarEndOfTheWindow) {
  Bytes data = TestDisk{.tracks = 4}.St();
  data.resize(0x8000);
  Bytes stream = data;
  // A stored block that is not the last one: its length 0x8000, then the complement 0x7FFF, low
  // byte first.
  stream.insert(stream.begin(), {0, 0x00, 0x80, 0xFF, 0x7F});
  // Length code 285 copies 258 bytes. Distance code 29 with its 13 extra bits set is 24577 + 8191
  // = 32768, so the copy starts at the very first byte of the stored block.
  for (const uint8_t byte : FromBits("1 10 11000101 11101 1111111111111 0000000")) {
    stream.push_back(byte);
  }
  for (int i = 0; i < 258; ++i) data.push_back(data[i]);

  const Result result = Inflate(stream, 5000);
  EXPECT_TRUE(result.outcome == Outcome::Clean && result.output == data);
}

}  // namespace
