// The sound chip as the 68000 sees it: a select register and a data register in front of sixteen
// bytes. Writes are queued with their time; the YM2149 model plays them when the frame is mixed.
#pragma once

#include <array>
#include <cstdint>

#include "hardware/io_registers.h"
#include "hardware/timed_queue.h"
#include "hardware/timing.h"

extern const IoRegisterTable kPsgRegisters;

// What was last written to each register, unmasked.
extern std::array<uint8_t, 16> g_psgRegs;

inline constexpr int kPsgPortA = 14;  // the output port that carries the floppy's side select

// The code is the register's number. The bus cannot deliver two data writes within 8 cycles.
using PsgQueue = TimedQueue<kCyclesPerFrame / 8>;
extern PsgQueue g_psgWrites;

// The machine's reset line: the chip forgets its sound from this cycle on, and what the program
// writes after it stands.
void Psg_Reset(int32_t cycle);
