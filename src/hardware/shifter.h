// The video chips as the 68000 sees them. Nothing is drawn here: what the beam would show is put in
// the raster queue, and the address counter is worked out from the time when it is read.
#pragma once

#include <cstdint>

#include "cpu/regions.h"
#include "hardware/io_registers.h"

extern const IoRegisterTable kShifterRegistersStf;
extern const IoRegisterTable kShifterRegistersSte;

extern uint32_t g_videoCounter;  // the address that the frame starts from

// The state of the current frame.
extern bool g_displayActive;  // the beam is between the top border and the bottom one
extern bool g_topBorderOpen;
extern bool g_bottomBorderOpen;

void Video_Reset();

// Reloads the counter from the base, closes the borders and empties the raster queue.
void Video_BeginFrame();

// The devices over the screen's memory: they write to RAM and note the write in the raster queue.
void Video_LogScreenByte(uint32_t address, uint16_t data, const WriteRegion& region, int32_t cycle);
void Video_LogScreenWord(uint32_t address, uint16_t data, const WriteRegion& region, int32_t cycle);
