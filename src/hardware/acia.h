// The two 6850 serial ports: the first leads to the keyboard processor, the second is MIDI, with
// nothing plugged in.
#pragma once

#include "hardware/io_registers.h"

extern const IoRegisterTable kAciaRegisters;

// Takes the keyboard processor's next byte, over any that is still unread, and pulls the interrupt
// line. False when there was none.
bool Acia_Receive();
