// The machine's clock. Between two CPU slices it serves the events that have come due, and says how
// long the CPU may run before the next one.
#pragma once

#include <cstdint>

enum class FrameEvent { Vbl, Hbl, TimerA, TimerB, TimerC, TimerD, Acia, Fdc, None };

// The source whose interrupt the last step raised, or else the one that ends the next slice.
extern FrameEvent g_nextEventId;

// The host's share of the frame end: drawing the picture and mixing the sound. May be null.
extern void (*g_frameEndHook)();

inline constexpr int32_t kFrameEnded = -1;
inline constexpr int32_t kInterruptRaised = 0;

// Call it between slices. Gives kFrameEnded; kInterruptRaised, which asks for another step; or the
// next slice's budget, a multiple of 4 that is negative while a fast timer has fallen behind.
int32_t Sched_Step();
