// The disk manager's picture of a 3.5" floppy.
#pragma once

inline constexpr float kDiskPictureWidth = 90;
inline constexpr float kDiskPictureHeight = 94;

// An item that shows a disk, or a dark one marked NO DISK.
void DiskPicture_Draw(bool hasDisk);
