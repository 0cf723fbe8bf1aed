// Page 0xFF86 of the I/O bus: the DMA chip's registers, and through them the floppy controller's.
#pragma once

#include "hardware/io_registers.h"

extern const IoRegisterTable kFloppyRegisters;
