// The keyboard processor. It turns the user's keys, mouse and joystick into packets, obeys the
// 68000's commands, and queues its bytes until the ACIA takes them.
#pragma once

#include <cstdint>

// Takes a byte from the 68000: a command, or a parameter of one.
void Ikbd_WriteData(uint8_t byte);

// Looks at the input source and reports what has changed.
void Ikbd_Poll();

bool Ikbd_HasData();
uint8_t Ikbd_Pop();  // 0 when there is nothing
