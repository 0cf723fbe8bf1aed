// The recorder page: preview and save the screen shot, start and stop a sound recording.
#pragma once

// Each time the page is opened.
void RecorderPage_Open();

// Draws the page and acts on what the user did, once for each redraw.
void RecorderPage_DialogProc();
