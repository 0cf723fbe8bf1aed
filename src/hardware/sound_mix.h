// A frame's sound: the YM2149, the drive noise and the DMA sound, summed, filtered and clamped.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/frame.h"
#include "hardware/samples.h"

// Settings.
extern bool g_ymSoundEnabled;
extern bool g_diskSoundEnabled;
extern bool g_dacSoundEnabled;
extern bool g_lowPassEnabled;
extern bool g_fastDisk;  // the floppy takes no time, and so makes no noise

// The last mix.
extern std::array<int16_t, kMaxSamplesPerFrame> g_mixOutput;
extern int g_mixedSampleCount;

// Mixes the frame that has just ended into 1 to kMaxSamplesPerFrame samples of g_mixOutput, and
// returns those. A second call plays the frame's register writes again.
std::span<const int16_t> Sound_MixFrame(int count);

// Closes the frame, mixed or not: every register write takes effect, and the next frame begins.
void Sound_FinishFrame();

// Draws the first `count` samples of g_mixOutput over the picture, as an oscilloscope would.
void Sound_DrawScope(FrameView frame, int count);
