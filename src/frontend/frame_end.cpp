#include "frontend/frame_end.h"

#include "frontend/display.h"
#include "frontend/input.h"
#include "frontend/sound_output.h"
#include "hardware/screen_renderer.h"
#include "hardware/sound_mix.h"
#include "recorders/screenshot.h"
#include "recorders/sound_recorder.h"
#include "status/profile_timer.h"
#include "status/screen_messages.h"

SyncMode g_syncMode = SyncMode::StScreenFrequency;
bool g_profileEnabled = false;
bool g_soundDebugEnabled = false;

namespace {

void DrawPicture() {
  const std::optional<FrameView> frame = D3d_LockFrame();
  if (!frame) return;
  Video_RenderFrame(*frame);
  Screenshot_KeepFrame(*frame);  // a shot shows what the machine drew, and nothing of Orvel's
  if (g_soundDebugEnabled) Sound_DrawScope(*frame, g_mixedSampleCount);
  if (g_profileEnabled) {
    g_screenMessages.DrawAll(*frame);
  } else {
    g_screenMessages.DrawPinned(*frame);
  }
  D3d_DrawFrame();
}

bool IsPlayable(int count) { return count >= 1 && count <= kMaxSamplesPerFrame; }

// A recording runs at the ST's speed, whatever the host's is: it gets a frame's worth of samples
// even from a frame in which the card played none.
std::span<const int16_t> MixAndRecord(int count) {
  if (!g_soundRecorder) return Sound_MixFrame(count);
  const std::span<const int16_t> recorded = Sound_MixFrame(kSamplesPerFrame);
  g_soundRecorder->Update(recorded);
  if (count == kSamplesPerFrame || !IsPlayable(count)) return recorded;
  return Sound_MixFrame(count);
}

void PlaySound(int count, bool wait) {
  if (!IsPlayable(count) && !g_soundRecorder) return;
  g_profileSound.Start();
  const std::span<const int16_t> samples = MixAndRecord(count);
  g_profileSound.Stop();
  if (IsPlayable(count)) SoundOutput_Write(samples, wait);
}

}  // namespace

void FrameEnd_Run() {
  g_profileGraphics.Start();
  DrawPicture();
  g_profileGraphics.Stop();
  D3d_PresentAndWait();

  // Either the sound card sets the speed, or the frame makes up for what the card has played.
  const bool pacedBySound = g_syncMode == SyncMode::StScreenFrequency;
  const int sampleCount = pacedBySound ? kSamplesPerFrame : SoundOutput_SamplesPlayed();
  g_profileTotal.Stop();
  Dinput_PollJoystick();
  PlaySound(sampleCount, pacedBySound);

  Profile_UpdateLine();
  g_profileTotal.Start();
}
