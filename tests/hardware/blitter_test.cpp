// The blitter as programs drive it. A guest writes the registers and waits; the test sets them up
// as a drawing program does for a rectangle at any pixel, and checks the words against a model of
// the same drawing made pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "common/byte_order.h"
#include "cpu/cpu_core.h"
#include "hardware/memory_block.h"
#include "hardware/timing.h"
#include "support/guest.h"

namespace {

constexpr uint32_t kSource = 0x10000;
constexpr uint32_t kDestinations = 0x20000;
constexpr uint32_t kJobs = 0x8000;
constexpr int kPitch = 32;  // bytes, or 256 pixels, a row
constexpr int kRows = 4;
constexpr size_t kJobSize = 96;
constexpr size_t kJobAfter = 64;

constexpr uint8_t kBusy = 0x80, kHog = 0x40, kSmudge = 0x20;
constexpr uint8_t kFxsr = 0x80, kNfsr = 0x40;

// A rectangle of one plane, copied from (sx, row) to (dx, row) through HOP and OP.
struct Drawing {
  int sx, dx, width, height;
  bool backward;  // right to left and bottom to top, as an overlapping move to the right goes
  uint8_t hop, op;
  uint8_t line = 0;
  bool smudge = false;
  bool hog = false;
};

using Words = std::vector<uint16_t>;

int Pixel(const Words& area, int row, int x) {
  return area[row * kPitch / 2 + x / 16] >> (15 - x % 16) & 1;
}

void SetPixel(Words& area, int row, int x, int value) {
  uint16_t& word = area[row * kPitch / 2 + x / 16];
  const uint16_t bit = 0x8000 >> (x % 16);
  word = value ? word | bit : word & ~bit;
}

// What a drawing program works out, and what the registers read once the blit is done.
struct Setup {
  Bytes registers = Bytes(0x3E);
  Bytes after;
};

struct Walk {
  uint32_t start;
  int16_t xIncrement;
  int16_t yIncrement;
};

Walk WalkOf(uint32_t area, int x, int width, int height, bool backward) {
  const int words = (x + width - 1) / 16 - x / 16 + 1;
  if (!backward) return {area + x / 16 * 2u, 2, static_cast<int16_t>(kPitch - (words - 1) * 2)};
  const uint32_t last = area + (height - 1) * kPitch + (x + width - 1) / 16 * 2u;
  return {last, -2, static_cast<int16_t>(-kPitch + (words - 1) * 2)};
}

Setup SetUp(const Drawing& d, uint32_t destination, const Words& halftone) {
  const int left = d.dx % 16, right = (d.dx + d.width - 1) % 16;
  const int skew = (d.dx - d.sx) & 15;
  const int destinationWords = (d.dx + d.width - 1) / 16 - d.dx / 16 + 1;
  const int sourceWords = (d.sx + d.width - 1) / 16 - d.sx / 16 + 1;
  // An extra first read where the first word needs two source words; no final one where the reads
  // would pass the source's last word.
  const bool fxsr = d.backward ? right >= skew : d.sx % 16 > left;
  const int nfsr = destinationWords + fxsr - sourceWords;
  EXPECT_TRUE(nfsr == 0 || nfsr == 1);
  uint16_t leftMask = 0xFFFF >> left, rightMask = 0xFFFF << (15 - right);
  uint16_t firstMask = d.backward ? rightMask : leftMask;
  const uint16_t lastMask = d.backward ? leftMask : rightMask;
  if (destinationWords == 1) firstMask &= lastMask;

  const Walk source = WalkOf(kSource, d.sx, d.width, d.height, d.backward);
  const Walk target = WalkOf(destination, d.dx, d.width, d.height, d.backward);
  Setup setup;
  Bytes& r = setup.registers;
  for (int i = 0; i < 16; ++i) WriteBe16(r, 2 * i, halftone[i]);
  for (const auto& [offset, walk] : {std::pair(0x20, source), std::pair(0x2E, target)}) {
    WriteBe16(r, offset, walk.xIncrement);
    WriteBe16(r, offset + 2, walk.yIncrement);
    WriteBe32(r, offset + 4, walk.start);
  }
  WriteBe16(r, 0x28, firstMask);
  WriteBe16(r, 0x2A, 0xFFFF);
  WriteBe16(r, 0x2C, lastMask);
  WriteBe16(r, 0x36, destinationWords);
  WriteBe16(r, 0x38, d.height);
  r[0x3A] = d.hop;
  r[0x3B] = d.op;
  const uint8_t modes = (d.hog ? kHog : 0) | (d.smudge ? kSmudge : 0);
  r[0x3C] = kBusy | modes | d.line;
  r[0x3D] = (fxsr ? kFxsr : 0) | (nfsr ? kNfsr : 0) | skew;

  // Each row moves both addresses on by a pitch, up or down; a source that is not read stays.
  setup.after.assign(r.begin() + 0x20, r.end());
  const int step = (d.backward ? -1 : 1) * kPitch * d.height;
  const bool readsSource = d.hop >= 2 || (d.hop == 1 && d.smudge);
  WriteBe32(setup.after, 0x24 - 0x20, source.start + (readsSource ? step : 0));
  WriteBe32(setup.after, 0x32 - 0x20, target.start + step);
  WriteBe16(setup.after, 0x38 - 0x20, 0);
  const int line = d.line + (d.backward ? -d.height : d.height);
  setup.after[0x3C - 0x20] = modes | (line & 15);
  return setup;
}

// The same drawing, pixel by pixel.
Words Draw(const Drawing& d, const Words& source, Words target, const Words& halftone) {
  for (int row = 0; row < d.height; ++row) {
    const int nth = d.backward ? d.height - 1 - row : row;  // the order the rows are drawn in
    const int line = (d.line + (d.backward ? -nth : nth)) & 15;
    for (int x = d.dx; x < d.dx + d.width; ++x) {
      const int s = Pixel(source, row, x - d.dx + d.sx);
      int index = line;
      if (d.smudge) {  // the skew is a whole number of words: the word's last 4 source pixels
        index = 0;
        for (int b = 0; b < 4; ++b)
          index |= Pixel(source, row, x / 16 * 16 + 15 - b - d.dx + d.sx) << b;
      }
      const int h = halftone[index] >> (15 - x % 16) & 1;
      const int pattern = std::array{1, h, s, s & h}[d.hop];
      const int old = Pixel(target, row, x);
      SetPixel(target, row, x, d.op >> ((pattern ? 0 : 2) + (old ? 0 : 1)) & 1);
    }
  }
  return target;
}

Words PeekWords(uint32_t address, size_t count) {
  Words words(count);
  for (size_t i = 0; i < count; ++i) words[i] = PeekWord(address + 2 * i);
  return words;
}

void PokeWords(uint32_t address, const Words& words) {
  for (size_t i = 0; i < words.size(); ++i) PokeWord(address + 2 * i, words[i]);
}

Words RandomWords(std::mt19937& random, size_t count) {
  Words words(count);
  std::ranges::generate(words, [&] { return static_cast<uint16_t>(random()); });
  return words;
}

uint32_t DestinationOf(size_t job) { return kDestinations + job * 0x100; }

// Runs the drawings as one guest's list of jobs, and checks each one's words and registers.
void ExpectDrawn(const std::vector<Drawing>& drawings, std::mt19937& random) {
  Guest guest("blit_jobs", kMachineSte);
  const Words source = RandomWords(random, kRows * kPitch / 2);
  const Words halftone = RandomWords(random, 16);
  PokeWords(kSource, source);
  std::vector<Words> before;
  std::vector<Setup> setups;
  for (size_t i = 0; i < drawings.size(); ++i) {
    before.push_back(RandomWords(random, kRows * kPitch / 2));
    PokeWords(DestinationOf(i), before.back());
    setups.push_back(SetUp(drawings[i], DestinationOf(i), halftone));
    PokeBytes(kJobs + i * kJobSize, setups.back().registers);
  }
  PokeWord(kGuestArguments, drawings.size());
  PokeLong(kGuestArguments + 2, kJobs);
  guest.RunUntilDone();

  for (size_t i = 0; i < drawings.size(); ++i) {
    const Drawing& d = drawings[i];
    SCOPED_TRACE(testing::Message()
                 << "drawing " << i << ": " << d.sx << " to " << d.dx << ", " << d.width << "x"
                 << d.height << (d.backward ? " backward" : "") << " HOP " << +d.hop << " OP "
                 << +d.op << (d.smudge ? " smudge" : ""));
    EXPECT_EQ(PeekWords(DestinationOf(i), before[i].size()), Draw(d, source, before[i], halftone));
    EXPECT_EQ(PeekBytes(kJobs + i * kJobSize + kJobAfter, 0x1E), setups[i].after);
  }
}

TEST(Blitter, DrawsRectanglesAtAnyPixelThroughMasksAndSkew) {
  std::mt19937 random(22);
  std::vector<Drawing> drawings = {
      {0, 0, 16, 2, false, 2, 3},  // whole words
      {3, 5, 7, 2, false, 2, 3},   // inside one word
      {0, 8, 16, 2, false, 2, 3},  // a right shift that needs no final read
      {8, 0, 16, 2, false, 2, 3},  // a left shift that needs a first one
      {5, 3, 60, 3, false, 2, 3},  // both ends, several words
      {0, 8, 16, 2, true, 2, 3},   // and right to left
      {8, 0, 16, 2, true, 2, 3},
      {5, 3, 60, 3, true, 2, 6},
      {7, 100, 90, 4, true, 2, 3},
      {16, 32, 64, 4, false, 1, 3, 5},        // halftone, from line 5 up
      {16, 32, 64, 4, true, 1, 3, 14},        // and down through 0
      {16, 32, 64, 4, false, 3, 3, 9},        // source AND halftone
      {16, 32, 64, 4, false, 0, 6},           // ones
      {20, 36, 60, 3, false, 2, 3, 0, true},  // smudge
      {20, 36, 60, 3, true, 1, 7, 0, true},
  };
  for (uint8_t op = 0; op < 16; ++op) drawings.push_back({2, 9, 40, 2, op % 2 == 1, 2, op});
  for (int i = 0; i < 40; ++i) {
    Drawing d{static_cast<int>(random() % 100),
              static_cast<int>(random() % 100),
              static_cast<int>(1 + random() % 120),
              static_cast<int>(1 + random() % kRows),
              random() % 2 == 1,
              static_cast<uint8_t>(random() % 4),
              static_cast<uint8_t>(random() % 16),
              static_cast<uint8_t>(random() % 16)};
    d.hog = random() % 2 == 1;
    drawings.push_back(d);
  }
  ExpectDrawn(drawings, random);
}

// An X count of 0 is 65536 words. A Y count of 0 starts nothing: the guest's loop sets busy once
// more after each blit, and that must not start it again.
TEST(Blitter, XCountOfZeroIs65536AndYCountOfZeroStartsNothing) {
  Guest guest("blit_jobs", kMachineSte);
  for (const uint16_t lines : {1, 0}) {
    Bytes r(0x3E);
    for (const int mask : {0x28, 0x2A, 0x2C}) WriteBe16(r, mask, 0xFFFF);
    WriteBe32(r, 0x2E, 0x00020002);
    WriteBe32(r, 0x32, 0x40000);
    WriteBe16(r, 0x38, lines);
    r[0x3A] = 0;  // ones
    r[0x3B] = 3;
    r[0x3C] = kBusy | kHog;
    PokeBytes(kJobs + (lines == 0) * kJobSize, r);
  }
  PokeWord(kGuestArguments, 2);
  PokeLong(kGuestArguments + 2, kJobs);
  guest.RunUntilDone();
  EXPECT_EQ(PeekWord(0x3FFFE), 0);
  EXPECT_EQ(std::ranges::count(PeekWords(0x40000, 0x10000), 0xFFFF), 0x10000);
  EXPECT_EQ(PeekWord(0x60000), 0);
  EXPECT_EQ(PeekLong(kJobs + kJobAfter + 0x32 - 0x20), 0x60000u);
  EXPECT_EQ(PeekLong(kJobs + kJobSize + kJobAfter + 0x32 - 0x20), 0x40000u);
  EXPECT_EQ(PeekByte(kJobs + kJobSize + kJobAfter + 0x3C - 0x20), kHog) << "not busy";
}

// The blitter goes through the memory map as the CPU does: through the ROM, which takes nothing,
// the I/O area, where every chip and its own registers get ones, and round the top of the bus. What
// it wrote to its own registers and to the memory controller is chaos; the machine just goes on.
TEST(Blitter, ABlitThroughTheIoAreaAndRoundTheBusLeavesTheMachineRunning) {
  Guest guest("blit_jobs", kMachineSte);
  const Bytes rom(g_romBase, g_romBase + 0x100);
  Bytes r(0x3E);
  for (const int mask : {0x28, 0x2A, 0x2C}) WriteBe16(r, mask, 0xFFFF);
  WriteBe32(r, 0x2E, 0x00020002);
  WriteBe32(r, 0x32, 0xFF0000);
  WriteBe16(r, 0x38, 1);  // and an X count of 65536
  r[0x3A] = 0;
  r[0x3B] = 3;
  r[0x3C] = kBusy | kHog;
  PokeBytes(kJobs, r);
  PokeWord(kGuestArguments, 1);
  PokeLong(kGuestArguments + 2, kJobs);
  guest.RunUntilDone();
  guest.RunFrames(5);
  EXPECT_EQ(Bytes(g_romBase, g_romBase + 0x100), rom);
  EXPECT_EQ(Cpu_DebugReadWord(0xFF8A3C) & 0x8000, 0u) << "the blit has ended";
}

// Timer A at a tenth of the MFP's clock: a tick is about 32.6 cycles.
constexpr double kCyclesPerTick = 10 * 8021247.0 / 2457600;

struct Timing {
  uint16_t ticks;
  uint16_t busySeen;
};

// A line of 400 words copied from RAM: a read and a write each, 800 accesses in all.
Timing TimeCopy(bool hog, bool hurry) {
  Guest guest("blit_timing", kMachineSte);
  Bytes r(0x42);
  for (const int mask : {0x28, 0x2A, 0x2C}) WriteBe16(r, mask, 0xFFFF);
  for (const int walk : {0x20, 0x2E}) WriteBe32(r, walk, 0x00020002);
  WriteBe32(r, 0x24, 0x10000);
  WriteBe32(r, 0x32, 0x20000);
  WriteBe16(r, 0x36, 400);
  WriteBe16(r, 0x38, 1);
  r[0x3A] = 2;
  r[0x3B] = 3;
  r[0x3C] = kBusy | (hog ? kHog : 0);
  WriteBe16(r, 0x40, hurry);
  PokeBytes(kGuestArguments, r);
  guest.RunUntilDone();
  return {PeekWord(kGuestResults), PeekWord(kGuestResults + 2)};
}

TEST(Blitter, TakesTheBusForFourCyclesAnAccessAndSharesItInTurns) {
  constexpr int kAccesses = 800;
  constexpr int kCpuTurns = (kAccesses - 1) / 64;  // between the blitter's 13 turns
  constexpr double kOverhead = 2;                  // the guest's instructions around the blit
  const double blit = 4.0 * kAccesses / kCyclesPerTick + kOverhead;

  const Timing hog = TimeCopy(true, false);
  EXPECT_NEAR(hog.ticks, blit, 2);
  EXPECT_EQ(hog.busySeen, 0) << "the CPU waits the whole blit";

  // The CPU's turn ends with the instruction it is in, a few cycles past the 64 accesses.
  const Timing shared = TimeCopy(false, false);
  EXPECT_NEAR(shared.ticks, blit + kCpuTurns * 256 / kCyclesPerTick,
              1 + kCpuTurns * 20 / kCyclesPerTick);
  EXPECT_GE(shared.busySeen, kCpuTurns * 6) << "the CPU runs in its turns";

  // Setting busy brings the blitter back at once: each of the CPU's turns is one pass of its loop.
  constexpr int kLoopCycles = 40;
  const Timing hurried = TimeCopy(false, true);
  EXPECT_NEAR(hurried.ticks, blit + kCpuTurns * kLoopCycles / kCyclesPerTick, 2);
  EXPECT_EQ(hurried.busySeen, kCpuTurns);
}

TEST(Blitter, ReachesThePictureAtItsTimeInTheFrame) {
  Guest guest("blit_raster", kMachineSte);
  PokeBytes(0x40000, Bytes(32000, 0xFF));
  for (int frame = 0; frame < 10 && PeekWord(kGuestDone) == 0; ++frame) guest.RunFrames(1);
  ASSERT_EQ(PeekWord(kGuestDone), 1);
  // A row is lit when all of its picture is: the partly drawn row counts as dark.
  const auto litPixels = [&] {
    std::vector<int> lit;
    for (int y = 0; y < kFrameHeight; ++y) {
      lit.push_back(kFrameWidth - std::ranges::count(guest.frame().Row(y), uint16_t{0}));
    }
    return lit;
  };
  const std::vector<int> during = litPixels();
  guest.RunFrames(1);
  const std::vector<int> after = litPixels();
  const int full = std::ranges::max(after);
  const auto first = std::ranges::find(after, full) - after.begin();
  ASSERT_EQ(std::ranges::count(after, full), 200) << "the next frame shows all of it";
  const auto shown =
      std::find_if(during.begin() + first, during.end(), [&](int lit) { return lit != full; }) -
      during.begin() - first;
  EXPECT_NEAR(shown, 72, 1) << "the lines that the blit passed before the beam did";
  EXPECT_EQ(std::ranges::count(during, full), shown);
}

}  // namespace
