// Decodes a canonical Huffman code (RFC 1951, 3.2.2): the short codes, which are the common ones,
// by one lookup, and the long ones by counting through the lengths.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "floppy/bit_reader.h"

class HuffmanTable {
 public:
  static constexpr int kMaxSymbols = 288;
  static constexpr int kNoSymbol = 0xFFFF;  // above every symbol

  // How a set of lengths fills the space of codes. No code at all, or a lone code of one bit,
  // counts as complete.
  enum class Fit { Complete, Incomplete, Oversubscribed };

  // `lengths` has each symbol's code length, 0 for an unused one. An oversubscribed table must not
  // be used.
  Fit Build(std::span<const uint8_t> lengths);

  // Takes one code; kNoSymbol if the bits are none.
  int Decode(BitReader& input) const {
    Entry entry = lookup_[input.Peek() % lookup_.size()];
    if (entry.length == 0) entry = FindLongCode(input.Peek());
    input.Skip(entry.length);
    return entry.symbol;
  }

 private:
  static constexpr int kMaxLength = 15;
  static constexpr int kLookupBits = 9;

  struct Entry {
    uint16_t symbol = kNoSymbol;
    uint16_t length = 0;
  };

  Fit CountLengths(std::span<const uint8_t> lengths);
  void SortSymbols(std::span<const uint8_t> lengths);
  void FillLookup();
  Entry FindLongCode(uint32_t bits) const;

  std::array<uint16_t, kMaxLength + 1> counts_{};  // of the codes of each length
  std::array<uint16_t, kMaxSymbols> symbols_{};    // in the order of their codes
  std::array<Entry, 1 << kLookupBits> lookup_{};
};
