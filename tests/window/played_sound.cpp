/*
 * Walks the played samples along the made ones, letting in extra silence only where a frame
 * starts, until they disagree or either side runs out.
 */
#include "window/played_sound.h"

#include <algorithm>

#include "common/byte_order.h"
#include "hardware/samples.h"
#include "support/files.h"

namespace {

size_t SilenceAt(std::span<const int16_t> samples, size_t at) {
  const auto sound =
      std::find_if(samples.begin() + at, samples.end(), [](int16_t s) { return s != 0; });
  return static_cast<size_t>(sound - samples.begin()) - at;
}

}  // namespace

std::vector<int16_t> ReadSamples(const std::filesystem::path& file) {
  const Bytes bytes = exists(file) ? ReadFile(file) : Bytes{};
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(ReadLe16(bytes, 2 * i));
  }
  return samples;
}

Playback ComparePlayback(std::span<const int16_t> played, std::span<const int16_t> made) {
  Playback playback{.at = SilenceAt(made, 0)};
  size_t next = SilenceAt(played, 0);
  while (playback.at < made.size()) {
    if (playback.at % kSamplesPerFrame == 0) {
      const size_t madeSilence = SilenceAt(made, playback.at);
      const size_t playedSilence = SilenceAt(played, next);
      // Silence cut short by the end of the recording may still go on, so this is no mismatch yet.
      if (next + playedSilence == played.size() && playedSilence < madeSilence) return playback;
      if (playedSilence < madeSilence) return {Playback::OutOfPlace, playback.at, playback.late};
      // If 3 zeros were made and 10 played, late grows by 7 and both positions move past their own
      // silence.
      playback.late += playedSilence - madeSilence;
      next += playedSilence;
      playback.at += madeSilence;
      // The position may now be inside a frame or at the end, so the loop checks again. Without
      // made silence, continuing here would never advance.
      if (madeSilence > 0) continue;
    }
    if (next == played.size()) return playback;
    if (played[next] != made[playback.at]) {
      return {Playback::OutOfPlace, playback.at, playback.late};
    }
    ++next;
    ++playback.at;
  }
  playback.outcome = Playback::Played;
  return playback;
}
