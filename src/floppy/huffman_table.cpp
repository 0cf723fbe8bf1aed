#include "floppy/huffman_table.h"

#include <cstddef>

namespace {

// A code is sent highest bit first, in a stream that is read lowest bit first.
uint32_t ReverseBits(uint32_t code, int length) {
  uint32_t reversed = 0;
  for (int bit = 0; bit < length; ++bit) reversed = reversed << 1 | (code >> bit & 1);
  return reversed;
}

}  // namespace

HuffmanTable::Fit HuffmanTable::Build(std::span<const uint8_t> lengths) {
  const Fit fit = CountLengths(lengths);
  if (fit != Fit::Oversubscribed) {
    SortSymbols(lengths);
    FillLookup();
  }
  return fit;
}

HuffmanTable::Fit HuffmanTable::CountLengths(std::span<const uint8_t> lengths) {
  counts_.fill(0);
  for (const uint8_t length : lengths) ++counts_[length];

  int freeCodes = 1;
  for (int length = 1; length <= kMaxLength; ++length) {
    freeCodes = 2 * freeCodes - counts_[length];
    if (freeCodes < 0) return Fit::Oversubscribed;
  }
  const bool noneOverOneBit = size_t{counts_[0]} + counts_[1] == lengths.size();
  return freeCodes == 0 || noneOverOneBit ? Fit::Complete : Fit::Incomplete;
}

void HuffmanTable::SortSymbols(std::span<const uint8_t> lengths) {
  std::array<int, kMaxLength + 1> next{};
  for (int length = 1; length < kMaxLength; ++length) {
    next[length + 1] = next[length] + counts_[length];
  }
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (lengths[symbol] != 0) symbols_[next[lengths[symbol]]++] = symbol;
  }
}

// A code owns every entry whose index begins with it, whatever bits follow.
void HuffmanTable::FillLookup() {
  lookup_.fill({});
  uint32_t code = 0;
  int index = 0;
  for (uint16_t length = 1; length <= kLookupBits; ++length, code *= 2) {
    for (int n = 0; n < counts_[length]; ++n, ++code, ++index) {
      for (size_t at = ReverseBits(code, length); at < lookup_.size(); at += 1 << length) {
        lookup_[at] = {symbols_[index], length};
      }
    }
  }
}

// The codes of one length are consecutive numbers, and follow on from those one bit shorter.
HuffmanTable::Entry HuffmanTable::FindLongCode(uint32_t bits) const {
  int rank = 0;  // of the bits so far, among the codes of their length
  int first = 0;
  for (uint16_t length = 1; length <= kMaxLength; ++length, bits >>= 1) {
    rank = 2 * rank + (bits & 1);
    if (rank < counts_[length]) return {symbols_[first + rank], length};
    rank -= counts_[length];
    first += counts_[length];
  }
  return {};
}
