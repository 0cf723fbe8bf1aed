// The STE's DMA sound: 8-bit samples played straight from RAM. The chip runs lazily. Writes are
// queued, and it catches up only when a register is read or the frame ends.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "hardware/io_registers.h"
#include "hardware/samples.h"

struct SoundConfig {
  std::array<int, 2> dmaVolume = {256, 256};  // left, right; set through the microwire
  std::array<int, 4> dmaCyclesPerSample = {1227, 640, 320, 160};

  // The format of the mix.
  int channels = 1;
  int sampleRate = kSampleRate;
  int bitsPerSample = 16;
};

extern SoundConfig g_soundConfig;
extern const IoRegisterTable kDmaSoundRegisters;

void DmaSound_Reset();

// Runs the chip to the frame's last cycle, ready for the mix.
void DmaSound_EndFrame();

// Adds the frame's samples to `block`, stretched to its length.
void DmaSound_MixInto(std::span<int32_t> block);

// Applies the writes that came after the last cycle, and starts again from cycle 0.
void DmaSound_BeginFrame();
