#include "hardware/blitter_walk.h"

#include "common/byte_order.h"
#include "cpu/cpu_core.h"

namespace {

constexpr uint8_t kControlSmudge = 0x20;
constexpr uint8_t kControlLineNumber = 0x0F;
constexpr uint8_t kSkewForceExtraRead = 0x80;  // FXSR
constexpr uint8_t kSkewNoFinalRead = 0x40;     // NFSR
constexpr uint8_t kSkewBits = 0x0F;

// The halftone operation: what stands for the source in the logic operation.
enum Hop : uint8_t { kAllOnes, kHalftone, kSource, kSourceAndHalftone };

// The operation's four bits are its truth table, from S AND D up to NOT S AND NOT D.
uint16_t Combine(uint8_t operation, uint16_t source, uint16_t destination) {
  return (operation & 1 ? source & destination : 0) | (operation & 2 ? source & ~destination : 0) |
         (operation & 4 ? ~source & destination : 0) | (operation & 8 ? ~source & ~destination : 0);
}

// An operation depends on D unless each pair of its bits, with D set and with D clear, agrees.
bool UsesDestination(uint8_t operation) { return ((operation ^ operation >> 1) & 0b0101) != 0; }

uint32_t Count(const BlitterImage& registers, uint8_t offset) {
  const uint16_t count = ReadBe16(registers, offset);
  return count == 0 ? 0x10000 : count;
}

}  // namespace

void BlitterWalk::Walker::Step(bool endOfLine) {
  address = (address + (endOfLine ? yIncrement : xIncrement)) & kAddressMask;
}

BlitterWalk::BlitterWalk(BlitterImage& registers, BlitterProgress& progress)
    : registers_(registers), progress_(progress) {
  for (auto [walker, offset] :
       {std::pair(&source_, kBlitterSource), std::pair(&destination_, kBlitterDestination)}) {
    walker->xIncrement = static_cast<int16_t>(ReadBe16(registers, offset));
    walker->yIncrement = static_cast<int16_t>(ReadBe16(registers, offset + 2));
    walker->address = ReadBe32(registers, offset + 4);
  }
  for (int i = 0; i < 3; ++i) endMasks_[i] = ReadBe16(registers, kBlitterEndMasks + 2 * i);
  xCount_ = Count(registers, kBlitterXCount);
  hop_ = registers[kBlitterHop];
  operation_ = registers[kBlitterOperation];
  const uint8_t control = registers[kBlitterControl];
  line_ = control & kControlLineNumber;
  smudge_ = control & kControlSmudge;
  const uint8_t skew = registers[kBlitterSkew];
  forceExtraRead_ = skew & kSkewForceExtraRead;
  noFinalRead_ = skew & kSkewNoFinalRead;
  skew_ = skew & kSkewBits;
  readsSource_ = hop_ >= kSource || (hop_ == kHalftone && smudge_);
}

// The source comes in word by word through the shift register: at the low end while the source
// walks up through memory, at the high end while it walks down.
void BlitterWalk::Shift(uint16_t incoming) {
  uint32_t& shifter = progress_.shifter;
  shifter =
      source_.xIncrement >= 0 ? shifter << 16 | incoming : shifter >> 16 | uint32_t{incoming} << 16;
}

uint16_t BlitterWalk::ReadSource(int32_t cycle, bool lastRead) {
  const uint16_t word = Cpu_MasterReadWord(source_.address, cycle);
  source_.Step(lastRead);
  return word;
}

uint16_t BlitterWalk::Pattern(uint16_t skewed) const {
  const uint16_t halftone =
      ReadBe16(registers_, kBlitterHalftone + 2 * (smudge_ ? skewed & 15 : line_));
  switch (hop_) {
    case kAllOnes: return 0xFFFF;
    case kHalftone: return halftone;
    case kSource: return skewed;
    default: return skewed & halftone;
  }
}

// A line of one word takes the first mask. FXSR reads one word more at a line's start, NFSR one
// fewer at its end: the line's last read is the one that steps by the Y increment.
void BlitterWalk::MakeWord(int32_t start, int& accesses) {
  const auto nextCycle = [&] { return start + accesses++ * kCyclesPerBlitterAccess; };
  uint32_t& wordsLeft = progress_.wordsLeft;
  if (wordsLeft == 0) wordsLeft = xCount_;
  const bool first = wordsLeft == xCount_;
  const bool last = wordsLeft == 1;

  if (readsSource_) {
    const bool skipsRead = last && noFinalRead_;
    if (first && forceExtraRead_) Shift(ReadSource(nextCycle(), skipsRead));
    const uint32_t shifter = progress_.shifter;
    const uint16_t lastIn = source_.xIncrement >= 0 ? shifter : shifter >> 16;
    const bool lastRead = last || (noFinalRead_ && wordsLeft == 2);
    Shift(skipsRead ? lastIn : ReadSource(nextCycle(), lastRead));
  }
  const uint16_t pattern = Pattern(static_cast<uint16_t>(progress_.shifter >> skew_));

  const uint16_t mask = endMasks_[first ? 0 : last ? 2 : 1];
  const bool readsDestination = mask != 0xFFFF || UsesDestination(operation_);
  const uint16_t old = readsDestination ? Cpu_MasterReadWord(destination_.address, nextCycle()) : 0;
  const uint16_t result = Combine(operation_, pattern, old);
  Cpu_MasterWriteWord(destination_.address, (old & ~mask) | (result & mask), nextCycle());
  destination_.Step(last);
  if (--wordsLeft == 0) EndLine();
}

// The line number counts the lines for the halftone, in the direction that the destination goes.
void BlitterWalk::EndLine() {
  --progress_.linesLeft;
  line_ = (line_ + (destination_.yIncrement < 0 ? -1 : 1)) & kControlLineNumber;
}

int BlitterWalk::Run(int32_t start, int budget) {
  int accesses = 0;
  while (accesses < budget && progress_.linesLeft > 0) MakeWord(start, accesses);
  Store();
  return accesses;
}

void BlitterWalk::Store() const {
  for (auto [walker, offset] :
       {std::pair(&source_, kBlitterSource), std::pair(&destination_, kBlitterDestination)}) {
    WriteBe32(registers_, offset + 4, walker->address);
  }
  WriteBe16(registers_, kBlitterYCount, progress_.linesLeft);
  uint8_t& control = registers_[kBlitterControl];
  control = (control & ~kControlLineNumber) | line_;
}
