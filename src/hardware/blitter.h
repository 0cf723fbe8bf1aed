// The STE's blitter: a second bus master that combines rectangles of words, through a halftone
// pattern, a skew of the source, three end masks and one of sixteen logic operations. While it has
// the bus the CPU waits. It shares the bus with the CPU in turns, unless it hogs it to the end.
#pragma once

#include <cstdint>

#include "hardware/io_registers.h"

extern const IoRegisterTable kBlitterRegisters;

// When the blitter next takes or gives back the bus, in cycles of the frame.
inline constexpr int32_t kBlitterIdle = INT32_MAX;
extern int32_t g_blitterBusTime;

// The scheduler calls this once that time has come, before the end of the frame. The blitter then
// does the accesses of its turn, each at its own cycle, and holds the CPU until the turn ends.
void Blitter_Serve(int32_t now);

// The RESET line ends a blit; the registers keep their values.
void Blitter_Reset();
// Switched on, every register reads 0.
void Blitter_PowerOn();

// Moves the due time back by a frame.
void Blitter_EndFrame();
