// The disk manager's picture of a 3.5" floppy.
#pragma once

// An item of 90x94 pixels that shows a disk, or a dark one marked NO DISK.
void DiskPicture_Draw(bool hasDisk);
