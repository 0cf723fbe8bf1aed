// The STE's DMA sound: 8-bit samples played straight from RAM. The chip runs lazily. Writes are
// queued, and it catches up only when a register is read or the frame ends.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "hardware/io_registers.h"
#include "hardware/samples.h"

struct SoundConfig {
  std::array<int, 4> dmaCyclesPerSample = {1280, 640, 320, 160};  // 6258 to 50066 Hz

  // The format of the mix.
  int channels = 1;
  int sampleRate = kSampleRate;
  int bitsPerSample = 16;
};

extern SoundConfig g_soundConfig;
extern const IoRegisterTable kDmaSoundRegisters;

void DmaSound_Reset();

// What a reset leaves alone comes up with the power: the levels of the LMC1992 behind the chip.
// The chip itself is then reset as at any reset.
void DmaSound_PowerOn();

// Runs the chip up to cycle time `cycle`, or to the end of the frame if that comes first.
void DmaSound_CatchUp(int32_t cycle);

// Runs the chip to `now`, and gives the cycle time at which the frame that it plays will end if
// nothing is written before then; kNeverDue if it is not playing.
int32_t DmaSound_NextFrameEnd(int32_t now);

// Runs the chip to the frame's last cycle, ready for the mix.
void DmaSound_EndFrame();

// Adds the frame's samples to `block`, stretched to its length.
void DmaSound_MixInto(std::span<int32_t> block);

// Applies the writes that came after the last cycle, and starts again from cycle 0.
void DmaSound_BeginFrame();
