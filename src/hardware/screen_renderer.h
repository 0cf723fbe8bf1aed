// Draws a frame after the fact: it follows the beam over the screen memory as it was when the frame
// began, and applies each write in the raster queue at the pixel where the beam was at the time.
#pragma once

#include <cstdint>

#include "common/frame.h"

inline constexpr uint32_t kVideoSnapshotSize = 0x10000;

// Draws the frame that has just ended. Call it from the frame-end hook, at most once a frame.
void Video_RenderFrame(FrameView frame);

// Applies the writes that no drawing reached, so that the next frame starts with the colours and
// the resolution that are in the registers.
void Video_ApplyRemainingEvents();

// Copies the screen memory that the next frame is drawn from.
void Video_TakeSnapshot(uint32_t address);

// Back to low resolution, at once.
void Video_ResetRenderer();
