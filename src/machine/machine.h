// The ST as a whole: building it, resetting it and running it for a frame.
#pragma once

#include <cstdint>

inline constexpr uint32_t kMachineStf = 0;
inline constexpr uint32_t kMachineSte = 1;

extern uint32_t g_machineType;   // takes effect at once
extern uint32_t g_ramSizeIndex;  // 0-3: 512 KB, 1 MB, 2 MB, 4 MB

// Whether the machine has run since its last cold reset. The system in it looked for the machine
// type and the RAM size as it started, and finds new ones at the next cold reset.
extern bool g_ranSinceColdReset;

// Allocates the memory and wires up the CPU; false when the host has too little memory.
bool Machine_Init();
void Machine_Shutdown();

// Fits the RAM of a size index. Nothing is reset.
void Machine_SetRamSize(uint32_t index);

// Resets the CPU and the chips, and when cold clears the RAM. The frame in progress goes on.
void Emu_Reset(bool cold);

// Runs to the end of the frame and gives kCpuSliceDone, or gives up early with what Cpu_Execute
// returned when the CPU has halted or lost its program.
uint32_t Machine_RunFrame();
