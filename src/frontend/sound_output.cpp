/*
 * Plays samples by writing them into a ring that the sound device reads, and paces the caller by
 * waiting for room in it. SoundOutput_Write goes through WaitForRoom and WriteToRing and then
 * advances the shared write position, which SoundOutput_Restart puts back to 0. While there is no
 * device, a pacer does the waiting instead.
 */
#include "frontend/sound_output.h"

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "hardware/samples.h"
#include "platform/message_box.h"
#include "platform/pacer.h"
#include "recorders/sound_recorder.h"

namespace {

// A working card makes room within a handful of polls.
constexpr int kMostPollsForRoom = 40;

std::unique_ptr<SoundDevice> g_soundDevice;
bool g_playing = false;
int g_soundWritePos = 0;
std::optional<int> g_lastPlayCursor;
Pacer g_silentPacer;

const char* FailureText(SoundFailure failure) {
  switch (failure) {
    case SoundFailure::NoDevice: return "Unable to create Direct Sound device.";
    case SoundFailure::Access: return "Unable to set cooperative level.";
    case SoundFailure::NoPrimaryBuffer: return "Unable to create primary audio buffer.";
    case SoundFailure::Format: return "Unable to set primary audio buffer format.";
    case SoundFailure::NoRing: return "Unable to create secondary audio buffer.";
  }
  return "";
}

// Adding the ring's size keeps the sum from going negative after a wrap: in a ring of 100, from 90
// to 10 gives (10 - 90 + 100) % 100 = 20. Equal positions give 0, so a full lap cannot be told
// from none.
int RingDistance(int from, int to) { return (to - from + kRingSamples) % kRingSamples; }

// The room between the write position and the play cursor.
int SoundOutput_FreeSamples(int cursor) {
  return kRingSamples - RingDistance(cursor, g_soundWritePos);
}

// The ring is never filled to the last sample, for then it would look empty.
bool WaitForRoom(int samples) {
  for (int polls = 0;; ++polls) {
    const int cursor = g_soundDevice->PlayCursor().value_or(0);
    if (SoundOutput_FreeSamples(cursor) > samples) return true;
    // While stopped the cursor is not expected to move, so this gives up at once; otherwise after
    // 40 waits. SoundOutput_Write then drops the samples.
    if (!g_playing || polls == kMostPollsForRoom) return false;
    g_soundDevice->WaitForProgress(cursor);
  }
}

bool WriteToRing(std::span<const int16_t> samples) {
  RingWrite result = g_soundDevice->Write(g_soundWritePos, samples);
  // A lost buffer is restored and written once more; a second failure is left to the caller.
  if (result == RingWrite::BufferLost && g_soundDevice->Restore()) {
    g_soundDevice->Play();
    result = g_soundDevice->Write(g_soundWritePos, samples);
  }
  return result == RingWrite::Done;
}

std::chrono::nanoseconds PlayingTime(int samples) {
  // Nanoseconds come before the division, since whole seconds would cut a frame's time to 0.
  return std::chrono::nanoseconds(std::chrono::seconds(samples)) / kSampleRate;
}

}  // namespace

void SoundOutput_Init(SoundDeviceOrFailure opened) {
  if (const auto* failure = std::get_if<SoundFailure>(&opened)) {
    MessageBox_Show("Audio Error", FailureText(*failure), MessageKind::Error);
    return;
  }
  g_soundDevice = std::move(std::get<std::unique_ptr<SoundDevice>>(opened));
  SoundOutput_Restart();
}

void SoundOutput_Shutdown() {
  g_soundDevice.reset();
  g_soundRecorder.reset();
}

void SoundOutput_Stop() {
  g_playing = false;
  if (g_soundDevice) g_soundDevice->Stop();
}

void SoundOutput_Restart() {
  g_playing = true;
  g_soundWritePos = 0;
  g_lastPlayCursor.reset();
  g_silentPacer.Restart();
  if (!g_soundDevice) return;
  g_soundDevice->Clear();
  g_soundDevice->Play();
}

int SoundOutput_SamplesPlayed() {
  if (!g_soundDevice) return kSamplesPerFrame;
  const std::optional<int> cursor = g_soundDevice->PlayCursor();
  // An unreadable cursor is stored too, so both this call and the next give 0 rather than a
  // distance from a stale position.
  const std::optional<int> last = std::exchange(g_lastPlayCursor, cursor);
  return cursor && last ? RingDistance(*last, *cursor) : 0;
}

void SoundOutput_Write(std::span<const int16_t> samples, bool wait) {
  const int count = static_cast<int>(samples.size());
  if (!g_soundDevice) {
    if (wait && g_playing) g_silentPacer.Wait(PlayingTime(count));
    return;
  }
  if (wait && !WaitForRoom(count)) return;
  // After a failed write the position stays, so the next samples go to the same place.
  if (WriteToRing(samples)) g_soundWritePos = (g_soundWritePos + count) % kRingSamples;
}
