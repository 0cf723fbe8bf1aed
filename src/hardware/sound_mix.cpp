/*
 * Builds a frame's samples in a 32-bit buffer, then clamps them into g_mixOutput, which the scope
 * reads back. Mixing leaves the queued register writes in place; Sound_FinishFrame applies those
 * the mix did not reach and empties the queue, so it must come after the mix.
 */
#include "hardware/sound_mix.h"

#include <algorithm>

#include "hardware/dma_sound.h"
#include "hardware/drive_noise.h"
#include "hardware/microwire.h"
#include "hardware/psg.h"
#include "hardware/ym2149.h"

bool g_ymSoundEnabled = true;
bool g_diskSoundEnabled = true;
bool g_dacSoundEnabled = true;
bool g_lowPassEnabled = true;
bool g_fastDisk = false;

std::array<int16_t, kMaxSamplesPerFrame> g_mixOutput{};
int g_mixedSampleCount = 0;

namespace {

std::array<int32_t, kMaxSamplesPerFrame> g_mixBuffer{};

constexpr int kScopeColumns = kFrameWidth / 2;
constexpr int kScopeZeroRow = 149;
constexpr int kScopeFewestSamples = 8;
constexpr uint16_t kScopeZeroColor = 0xFF00;
constexpr uint16_t kScopeTraceColor = 0xFFFF;

// Rows 22 to 277.
int ScopeRow(int16_t sample) { return kScopeZeroRow - (sample >> 8); }

void PlotScope(FrameView frame, int column, int row, uint16_t color) {
  std::ranges::fill(frame.Row(row).subspan(2 * column, 2), color);
}

}  // namespace

std::span<const int16_t> Sound_MixFrame(int count) {
  const std::span<int32_t> block = std::span(g_mixBuffer).first(count);
  if (g_ymSoundEnabled) {
    g_ym2149.Render(g_psgWrites.Events(), block);
    Lmc1992_WeighYm(block);
  } else {
    // With no Render to overwrite it, the block would still hold the previous mix.
    std::ranges::fill(block, 0);
  }
  if (g_diskSoundEnabled && !g_fastDisk) DriveNoise_MixInto(block);
  if (g_dacSoundEnabled) DmaSound_MixInto(block);
  Sound_HighPassFilter(block);
  if (g_lowPassEnabled) Sound_LowPassFilter(block);

  Sound_ClampTo16(block, g_mixOutput);
  g_mixedSampleCount = count;
  return std::span(g_mixOutput).first(count);
}

void Sound_FinishFrame() {
  // Render counts the writes it applied, and this applies the rest; if the YM2149 was not
  // rendered, that is all of them.
  g_ym2149.FinishFrame(g_psgWrites.Events());
  g_psgWrites.Clear();
  DmaSound_BeginFrame();
}

void Sound_DrawScope(FrameView frame, int count) {
  if (count < kScopeFewestSamples) return;
  const int step = (count << 16) / kScopeColumns;  // 16.16 fixed point
  for (int column = 0; column < kScopeColumns; ++column) {
    const int from = ScopeRow(g_mixOutput[column * step >> 16]);
    const int to = ScopeRow(g_mixOutput[(column + 1) * step >> 16]);
    // Drawn first, so that the trace covers it where they meet.
    PlotScope(frame, column, kScopeZeroRow, kScopeZeroColor);
    // Filling the rows between neighbouring samples joins the trace: samples 0 and 2560 fill rows
    // 139 to 149.
    for (int row = std::min(from, to); row <= std::max(from, to); ++row) {
      PlotScope(frame, column, row, kScopeTraceColor);
    }
  }
}
