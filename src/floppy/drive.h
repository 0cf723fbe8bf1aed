// Drive A as the controller meets it: selected or not through the sound chip's port A, the turns
// of its disk, and the write-protect sensor that a disk covers while it slides in or out. No drive
// is connected as drive B.
#pragma once

#include <cstdint>
#include <string>

#include "floppy/disk_image.h"

// The drive's times, in cycles. The disk turns five times a second.
inline constexpr int32_t kMillisecond = 8000;
inline constexpr int32_t kRevolution = 200 * kMillisecond;

// Only a selected drive answers the controller: it steps its head, finds its sectors and drives
// its sensor lines.
bool Drive_IsSelected();

// Drive A is selected and holds no disk: its motor turns, but no index pulse comes.
bool Drive_IsEmpty();

// The index pulses are timed from the moment that the motor starts.
void Drive_StartMotor(int32_t cycle);
void Drive_StopMotor();

// What the sensors of a selected drive report at `cycle`. Light through a disk's open protect
// hole, or through an empty drive, reads as write protected, and no image is ever written: every
// disk has its hole open.
bool Drive_SeesWriteProtect(int32_t cycle);
bool Drive_SeesIndex(int32_t cycle);

// A disk goes in or out when g_driveAPath empties or another image is loaded. The drive notices
// at the end of the frame, or sooner if its sensor is read, and from then on the disk slides past
// the sensor for half a second.
void Drive_EndFrame();

// Loads the image at `path` and puts it into the drive, in place of any other; a file that does
// not load leaves the drive as it was.
DiskLoadResult Drive_Insert(const std::string& path);
void Drive_Eject();

// At power-on the disk in the drive has been there all along.
void Drive_PowerOn();
