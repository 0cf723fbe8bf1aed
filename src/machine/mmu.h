// The memory controller: the RAM as two banks of chips, and the configuration register at FF8001
// that tells it how large each bank is. A system sizes its memory by setting both banks large and
// looking for the copies that smaller chips leave; only then does the map stop being flat.
#pragma once

#include <cstdint>

#include "hardware/io_registers.h"

extern const IoRegisterTable kMmuRegisters;

// Fits the banks that make up `ramSize` and configures the controller for them, as at power-on.
void Mmu_FitBanks(uint32_t ramSize);

// The configuration that the fitted banks have at power-on.
uint8_t Mmu_FittedConfig();
