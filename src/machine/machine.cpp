/*
 * Builds, resets and runs the machine by calling its modules in the order they depend on. The
 * memory is allocated first, because the map holds pointers into it; a frame then alternates
 * between the scheduler, which gives a budget, and the CPU, which spends it.
 */
#include "machine/machine.h"

#include <algorithm>
#include <array>

#include "cpu/cpu_core.h"
#include "floppy/drive.h"
#include "hardware/blitter.h"
#include "hardware/dma_sound.h"
#include "hardware/memory_block.h"
#include "hardware/psg.h"
#include "hardware/samples.h"
#include "machine/io_bus.h"
#include "machine/memory_map.h"
#include "machine/mmu.h"
#include "machine/scheduler.h"
#include "machine/tos.h"

uint32_t g_machineType = kMachineStf;
uint32_t g_ramSizeIndex = 2;
bool g_ranSinceColdReset = false;

namespace {

constexpr std::array<uint32_t, 4> kRamSizes = {0x80000, 0x100000, 0x200000, 0x400000};

}  // namespace

bool Machine_Init() {
  if (!MemoryBlock_Allocate()) return false;
  MemoryMap_Install();
  Machine_SetRamSize(g_ramSizeIndex);
  Cartridge_Remove();
  g_cpu.frameCycle = 0;
  g_cpu.resetHandler = Io_Reset;
  Sound_ResetFilters();
  Cpu_BuildOpcodeTable();
  return true;
}

void Machine_Shutdown() { MemoryBlock_Free(); }

void Machine_SetRamSize(uint32_t index) {
  g_ramSize = kRamSizes[index % kRamSizes.size()];
  MemoryMap_SetRamSize(g_ramSize);
  Mmu_FitBanks(g_ramSize);
}

void Emu_Reset(bool cold) {
  if (cold) {
    g_ranSinceColdReset = false;
    std::fill_n(g_ramBase, kMaxRamSize, 0);
    Mmu_FitBanks(g_ramSize);  // the memory controller forgets its configuration with the power
    DmaSound_PowerOn();
    Blitter_PowerOn();
    Drive_PowerOn();
  }
  // Has to follow the clearing of the RAM and precede Cpu_Reset, for a 68000 takes its stack
  // pointer and start address from addresses 0-7.
  Tos_CopyResetVectors();  // a blit, the hard disk's DMA or a screen at 0 can overwrite them
  Cpu_Reset();
  Io_Reset();
  // Takes the time within the frame, since the frame goes on after the reset.
  Psg_Reset(g_cpu.frameCycle);
  DmaSound_Reset();
}

uint32_t Machine_RunFrame() {
  g_ranSinceColdReset = true;
  for (int32_t budget = Sched_Step(); budget != kFrameEnded; budget = Sched_Step()) {
    // No budget came with the interrupt, so the scheduler is asked again.
    if (budget == kInterruptRaised) continue;
    const uint32_t result = Cpu_Execute(budget);
    if (result != kCpuSliceDone) return result;
  }
  return kCpuSliceDone;
}
