// DEFLATE's input: bits, lowest first, of a stream that arrives in pieces. Reading past what has
// arrived gives zeros, so a decoder reads a whole item, asks once if it overran, and rewinds if so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

class BitReader {
 public:
  // Adds a piece, and lets go of the bytes before the checkpoint, which must be the position.
  void Append(std::span<const uint8_t> piece) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + position_ / 8);
    bytes_.insert(bytes_.end(), piece.begin(), piece.end());
    checkpoint_ = position_ %= 8;
  }

  // The next bits, at least 25 of them.
  uint32_t Peek() const {
    const size_t at = position_ / 8;
    uint32_t word = 0;
    if (at + sizeof word <= bytes_.size()) {
      std::memcpy(&word, &bytes_[at], sizeof word);
    } else if (at < bytes_.size()) {
      std::memcpy(&word, &bytes_[at], bytes_.size() - at);
    }
    return word >> position_ % 8;
  }

  void Skip(int count) { position_ += count; }
  void SkipToByteBoundary() { position_ = (position_ + 7) / 8 * 8; }

  uint32_t Take(int count) {
    const uint32_t bits = Peek() & ((1u << count) - 1);
    Skip(count);
    return bits;
  }

  bool Overran() const { return position_ > bytes_.size() * 8; }
  bool HasWholeByte() const { return position_ + 8 <= bytes_.size() * 8; }

  void SetCheckpoint() { checkpoint_ = position_; }
  void RewindToCheckpoint() { position_ = checkpoint_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;  // in bits
  size_t checkpoint_ = 0;
};
