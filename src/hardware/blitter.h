// The STE's blitter, which combines rectangles of words in RAM. A blit runs whole inside the write
// that starts it and takes no time. There is no halftone, no end mask and no skew.
#pragma once

#include "hardware/io_registers.h"

extern const IoRegisterTable kBlitterRegisters;

// A desktop that finds a blitter draws with the masks and the skew. So the chip hides from reads
// after a reset, until a program that takes it for granted writes to it.
bool Blitter_IsHidden();
void Blitter_Hide();

// Renews the allowance of words that keeps absurd blits from freezing the host.
void Blitter_BeginFrame();
