/*
 * Unpacks a deflate stream that arrives in pieces of any size and hands the output on through a
 * callback. Inflater_Feed appends a piece, then takes steps through the block states until one
 * starves or fails. A starved step is rewound to its last checkpoint and taken again with the next
 * piece, so a step must confirm that its bits have arrived before it changes the state or puts out
 * a byte. Decoded bytes go into the window, which serves both as the history for matches and as
 * the buffer for the callback.
 */
#include "floppy/inflate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "floppy/bit_reader.h"
#include "floppy/huffman_table.h"

namespace {

// The last 32 KB of output, which a match copies from.
class Window {
 public:
  explicit Window(InflaterOutput output) : output_(std::move(output)) {}

  bool Put(uint8_t byte) {
    bytes_[written_++ % kSize] = byte;
    // Flushes as the ring fills, before the next byte can overwrite one not yet handed out.
    return written_ % kSize != 0 || Flush();
  }

  // Byte by byte, since a match may run into its own output.
  bool Repeat(uint32_t distance, uint32_t length) {
    // A match cannot reach back before the first byte of output.
    if (distance > written_) return false;
    for (; length > 0; --length) {
      // After "ab", distance 2 and length 5 append "ababa": the last three bytes copy ones that
      // this loop has just put. At distance 32768 the source is the very slot about to be written,
      // and it is read first.
      if (!Put(bytes_[(written_ - distance) % kSize])) return false;
    }
    return true;
  }

  bool Flush() {
    // Never wraps, since Put flushes at each multiple of kSize: with 40000 flushed and 40100
    // written, it is the 100 bytes from index 7232.
    const auto fresh = std::span(bytes_).subspan(flushed_ % kSize, written_ - flushed_);
    flushed_ = written_;
    return fresh.empty() || output_(fresh);
  }

 private:
  static constexpr size_t kSize = 0x8000;

  InflaterOutput output_;
  uint64_t written_ = 0;
  uint64_t flushed_ = 0;
  std::array<uint8_t, kSize> bytes_{};
};

enum class State { BlockHeader, StoredHeader, StoredData, DynamicHeader, CodedData, Ended, Failed };

// The outcome of a step. One that is Starved is taken again from the input's checkpoint.
enum class Step { Done, Starved, Error };

}  // namespace

struct Inflater {
  explicit Inflater(InflaterOutput output) : window(std::move(output)) {}

  State state = State::BlockHeader;
  bool lastBlock = false;
  // Counts down as bytes are copied, so that a stored block can go on in a later piece.
  uint32_t storedLeft = 0;
  BitReader input;
  HuffmanTable literals;  // also the end of the block, and the lengths of matches
  HuffmanTable distances;
  Window window;
};

namespace {

using Fit = HuffmanTable::Fit;

constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kMaxDistanceSymbols = 32;

// A symbol that stands for a number: `base` plus the bits that follow it.
struct Range {
  // Length symbol 265 is entry 8 of kLengths, {11, 1}: its one extra bit makes the length 11 or
  // 12.
  uint16_t base;
  uint8_t extraBits;

  uint32_t Read(BitReader& input) const { return base + input.Take(extraBits); }
};

constexpr std::array<Range, 29> kLengths = {{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};

constexpr std::array<Range, 30> kDistances = {{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
    {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
    {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
    {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13},
}};

// A dynamic block's code lengths are themselves coded: 0-15 are lengths, the rest are runs.
constexpr int kRepeatPrevious = 16;
// Symbol 16 repeats the previous length 3 to 6 times; 17 gives 3 to 10 zeros and 18 gives 11 to
// 138.
constexpr std::array<Range, 3> kRuns = {{{3, 2}, {3, 3}, {11, 7}}};  // the last two are of zeros
// The lengths are sent in this order and the tail may be left out: a count of 4 covers just 16,
// 17, 18 and 0, and the others stay unused.
constexpr std::array<uint8_t, 19> kLengthCodeOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// What was read makes no sense, which is no error while part of it has yet to arrive.
Step Nonsense(const BitReader& input) { return input.Overran() ? Step::Starved : Step::Error; }

Step Enter(Inflater& inflater, State state) {
  // The common gate of the steps that change state: if any bit was read past the end, the state
  // stays and the step is repeated.
  if (inflater.input.Overran()) return Step::Starved;
  inflater.state = state;
  return Step::Done;
}

Step EndBlock(Inflater& inflater) {
  return Enter(inflater, inflater.lastBlock ? State::Ended : State::BlockHeader);
}

Step Inflater_FixedTables(Inflater& inflater) {
  static const auto kFixedTables = [] {
    std::array<uint8_t, HuffmanTable::kMaxSymbols> lengths{};
    std::pair<HuffmanTable, HuffmanTable> tables;
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      // Symbols 286 and 287 stand for no length, but they need their codes here: without them the
      // code would be incomplete and the others would shift.
      lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
    tables.first.Build(lengths);
    lengths.fill(5);
    tables.second.Build(std::span(lengths).first(kMaxDistanceSymbols));
    return tables;
  }();
  // Copied, because a later dynamic block builds its own tables in these same members.
  inflater.literals = kFixedTables.first;
  inflater.distances = kFixedTables.second;
  return Enter(inflater, State::CodedData);
}

Step Inflater_BlockHeader(Inflater& inflater) {
  enum BlockType { kStored, kFixed, kDynamic };
  inflater.lastBlock = inflater.input.Take(1) != 0;
  switch (inflater.input.Take(2)) {
    case kStored: return Enter(inflater, State::StoredHeader);
    case kFixed: return Inflater_FixedTables(inflater);
    case kDynamic: return Enter(inflater, State::DynamicHeader);
    default: return Nonsense(inflater.input);
  }
}

Step Inflater_StoredHeader(Inflater& inflater) {
  BitReader& input = inflater.input;
  input.SkipToByteBoundary();
  inflater.storedLeft = input.Take(16);
  // The length is followed by its complement: 5 must come with 0xFFFA.
  if (input.Take(16) != (inflater.storedLeft ^ 0xFFFF)) return Nonsense(input);
  return Enter(inflater, State::StoredData);
}

Step Inflater_CopyStored(Inflater& inflater) {
  BitReader& input = inflater.input;
  for (; inflater.storedLeft > 0; --inflater.storedLeft) {
    // A checkpoint for each byte matches the countdown in storedLeft; rewinding further would put
    // bytes out twice.
    input.SetCheckpoint();
    if (!input.HasWholeByte()) return Step::Starved;
    if (!inflater.window.Put(input.Take(8))) return Step::Error;
  }
  return EndBlock(inflater);
}

bool ReadLengthCode(BitReader& input, HuffmanTable& code) {
  std::array<uint8_t, kLengthCodeOrder.size()> lengths{};
  const uint32_t count = 4 + input.Take(4);
  for (uint32_t i = 0; i < count; ++i) lengths[kLengthCodeOrder[i]] = input.Take(3);
  return code.Build(lengths) == Fit::Complete;
}

bool ReadCodeLengths(BitReader& input, std::span<uint8_t> lengths) {
  HuffmanTable code;
  if (!ReadLengthCode(input, code)) return false;
  // Literal and distance lengths form one sequence, so a run may cross from one to the other.
  // Running out of input is not checked here: the caller finds it through Nonsense or Enter.
  for (size_t at = 0; at < lengths.size();) {
    const int symbol = code.Decode(input);
    if (symbol == HuffmanTable::kNoSymbol || (symbol == kRepeatPrevious && at == 0)) return false;
    if (symbol < kRepeatPrevious) {
      lengths[at++] = symbol;
      continue;
    }
    const uint32_t run = kRuns[symbol - kRepeatPrevious].Read(input);
    if (run > lengths.size() - at) return false;
    std::ranges::fill(lengths.subspan(at, run), symbol == kRepeatPrevious ? lengths[at - 1] : 0);
    at += run;
  }
  return true;
}

Step Inflater_DynamicTables(Inflater& inflater) {
  BitReader& input = inflater.input;
  // At most 257 + 31 = 288 literals and 1 + 31 = 32 distances, which is just what `room` holds.
  const uint32_t literalCount = kFirstLengthSymbol + input.Take(5);
  const uint32_t distanceCount = 1 + input.Take(5);
  std::array<uint8_t, HuffmanTable::kMaxSymbols + kMaxDistanceSymbols> room{};
  const std::span<uint8_t> lengths = std::span(room).first(literalCount + distanceCount);

  const bool valid = ReadCodeLengths(input, lengths) &&
                     inflater.literals.Build(lengths.first(literalCount)) == Fit::Complete &&
                     inflater.distances.Build(lengths.last(distanceCount)) != Fit::Oversubscribed;
  return valid ? Enter(inflater, State::CodedData) : Nonsense(input);
}

Step CopyMatch(Inflater& inflater, size_t lengthCode) {
  BitReader& input = inflater.input;
  // Catches symbols 286 and 287 and also kNoSymbol, which is still far above the table after the
  // subtraction. The symbol's bits are known to have arrived, so this is an error at once.
  if (lengthCode >= kLengths.size()) return Step::Error;
  const uint32_t length = kLengths[lengthCode].Read(input);
  const size_t distanceCode = inflater.distances.Decode(input);
  if (distanceCode >= kDistances.size()) return Nonsense(input);
  const uint32_t distance = kDistances[distanceCode].Read(input);
  // Must come before Repeat, since output cannot be taken back when the step is repeated.
  if (input.Overran()) return Step::Starved;
  return inflater.window.Repeat(distance, length) ? Step::Done : Step::Error;
}

Step Inflater_DecodeCodes(Inflater& inflater) {
  BitReader& input = inflater.input;
  Step step = Step::Done;
  while (step == Step::Done) {
    // Set for each symbol, so a starved match is decoded again from its length code and not from
    // the start of the block.
    input.SetCheckpoint();
    const int symbol = inflater.literals.Decode(input);
    if (input.Overran()) return Step::Starved;
    if (symbol == kEndOfBlock) return EndBlock(inflater);
    if (symbol > kEndOfBlock) {
      step = CopyMatch(inflater, symbol - kFirstLengthSymbol);
    } else if (!inflater.window.Put(symbol)) {
      step = Step::Error;
    }
  }
  return step;
}

Step TakeStep(Inflater& inflater) {
  inflater.input.SetCheckpoint();
  switch (inflater.state) {
    case State::BlockHeader: return Inflater_BlockHeader(inflater);
    case State::StoredHeader: return Inflater_StoredHeader(inflater);
    case State::StoredData: return Inflater_CopyStored(inflater);
    case State::DynamicHeader: return Inflater_DynamicTables(inflater);
    case State::CodedData: return Inflater_DecodeCodes(inflater);
    // Not a lack of input: this ends the loop in Inflater_Feed without an error.
    case State::Ended: return Step::Starved;
    case State::Failed: break;
  }
  return Step::Error;
}

}  // namespace

void InflaterDeleter::operator()(Inflater* inflater) const {
  // Inflater is a complete type only in this file, so the deletion has to be here.
  std::default_delete<Inflater>()(inflater);
}

InflaterHandle Inflater_Create(InflaterOutput output) {
  return InflaterHandle(new Inflater(std::move(output)));
}

bool Inflater_Feed(Inflater& inflater, std::span<const uint8_t> piece) {
  if (inflater.state == State::Ended) return true;
  if (inflater.state == State::Failed) return false;

  inflater.input.Append(piece);
  Step step = Step::Done;
  while (step == Step::Done) step = TakeStep(inflater);
  inflater.input.RewindToCheckpoint();

  // Unless the step failed, everything decoded from this piece reaches the callback before the
  // call returns. A callback that refuses bytes fails the inflater for good.
  if (step == Step::Error || !inflater.window.Flush()) inflater.state = State::Failed;
  return inflater.state != State::Failed;
}

bool Inflater_Destroy(InflaterHandle inflater) {
  // Up to seven padding bits may remain after the last block, but no whole byte.
  return inflater->state == State::Ended && !inflater->input.HasWholeByte();
}
