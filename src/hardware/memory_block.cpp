#include "hardware/memory_block.h"

#include <memory>
#include <new>

#include "cpu/guarded_memory.h"

uint8_t* g_ramBase = nullptr;
uint8_t* g_romBase = nullptr;
uint8_t* g_cartBase = nullptr;
uint32_t g_ramSize = 0;

namespace {

std::unique_ptr<GuardedMemory> g_memoryBlock;

}  // namespace

bool MemoryBlock_Allocate() {
  try {
    g_memoryBlock = std::make_unique<GuardedMemory>(kMaxRamSize + kRomAreaSize + kCartridgeSize);
  } catch (const std::bad_alloc&) {
    return false;
  }
  g_ramBase = g_memoryBlock->data();
  g_romBase = g_ramBase + kMaxRamSize;
  g_cartBase = g_romBase + kRomAreaSize;
  return true;
}

void MemoryBlock_Free() {
  g_memoryBlock.reset();
  g_ramBase = g_romBase = g_cartBase = nullptr;
}
