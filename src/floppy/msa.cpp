#include "floppy/msa.h"

#include <algorithm>

#include "common/byte_order.h"

namespace {

constexpr size_t kLengthWordSize = 2;

// A run is the marker, the byte to repeat and a word that counts the copies.
constexpr uint8_t kRunMarker = 0xE5;
constexpr size_t kRunSize = 4;

// Each of these takes what it uses off the front of `input`.

bool CopyTrack(std::span<const uint8_t>& input, std::span<uint8_t> track) {
  if (input.size() < track.size()) return false;
  std::ranges::copy(input.first(track.size()), track.begin());
  input = input.subspan(track.size());
  return true;
}

bool UnpackTrack(std::span<const uint8_t>& input, std::span<uint8_t> track) {
  while (!track.empty() && !input.empty()) {
    const bool isRun = input[0] == kRunMarker;
    if (isRun && input.size() < kRunSize) return false;
    const size_t count = isRun ? ReadBe16(input, 2) : 1;
    if (count > track.size()) return false;
    std::ranges::fill(track.first(count), input[isRun ? 1 : 0]);
    track = track.subspan(count);
    input = input.subspan(isRun ? kRunSize : 1);
  }
  return track.empty();
}

// The length word only tells the two kinds apart: a packed record ends when its track is full.
bool DecodeTrack(std::span<const uint8_t>& input, std::span<uint8_t> track) {
  if (input.size() < kLengthWordSize) return false;
  const bool isPacked = ReadBe16(input, 0) != track.size();
  input = input.subspan(kLengthWordSize);
  return isPacked ? UnpackTrack(input, track) : CopyTrack(input, track);
}

}  // namespace

bool Msa_DecodeTracks(std::span<const uint8_t> records, size_t trackSize,
                      std::span<uint8_t> image) {
  for (size_t at = 0; at < image.size(); at += trackSize) {
    if (!DecodeTrack(records, image.subspan(at, trackSize))) return false;
  }
  return true;
}
