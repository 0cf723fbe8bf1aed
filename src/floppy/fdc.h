// The WD1772 floppy controller. A command does its work at once, inside the write that gives it;
// the time that a real drive would take becomes one event, at which the result shows.
#pragma once

#include <cstdint>

#include "floppy/dma.h"
#include "hardware/io_registers.h"

// Page 0xFF86: the DMA chip's registers, and through them the controller's.
extern const IoRegisterTable kFloppyRegisters;

// The controller's registers are wider than the chip's: stepping out from track 0 gives track -1.
extern int32_t g_fdcStatus;
extern int32_t g_fdcTrack;
extern int32_t g_fdcSector;
extern int32_t g_fdcData;

// What happens at g_fdcDueTime. Nothing is due while a command waits for a disk to turn.
enum class FdcEvent { None, Complete, MotorOff, NextSector };

extern FdcEvent g_fdcState;
extern int32_t g_fdcDueTime;

void Fdc_WriteCommand(uint8_t command, int32_t cycle);

// The status register at `cycle`, and the read of it by the CPU, which releases the interrupt
// line as writing a command does.
uint16_t Fdc_Status(int32_t cycle);
uint16_t Fdc_ReadStatus(int32_t cycle);

// For the scheduler, once `now` has reached g_fdcDueTime. True if the controller interrupts.
bool Fdc_HandleEvent(int32_t now);

// Carries the controller's and the drive's times into the next frame, where a command that
// waits for a disk goes on if one has come in.
void Fdc_EndFrame();
