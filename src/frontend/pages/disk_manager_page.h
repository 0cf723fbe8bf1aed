// The disk manager: browse folders and ZIP archives for floppy images, and work drive A.
#pragma once

// Each time the page is opened.
void DiskManager_Open();

// Draws the page and acts on what the user did, once for each redraw.
void DiskManager_DialogProc();
