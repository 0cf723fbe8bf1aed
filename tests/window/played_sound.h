// What the sound card played, against the samples that the machine made for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Mono samples as the sound card or run_machine wrote them.
std::vector<int16_t> ReadSamples(const std::filesystem::path& file);

struct Playback {
  enum Outcome { Playing, Played, OutOfPlace };
  Outcome outcome = Playing;  // Playing: all that was played so far is in place
  size_t at = 0;              // of the made samples, the first that was not played in place
  size_t late = 0;            // samples of silence that the card played while it waited
};

// `made` holds whole frames of sound from the machine's start, and `played` what the card played
// from some time before that start. Both are matched from their first sound on. A card that runs
// dry plays silence until the next frame comes, so only where a frame starts may more silence be
// played than was made; anything else out of place is a block dropped, played twice or overwritten.
Playback ComparePlayback(std::span<const int16_t> played, std::span<const int16_t> made);
