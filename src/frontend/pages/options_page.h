// The options page: the settings, and the list of TOS and cartridge images.
#pragma once

// Each time the page is opened.
void OptionsPage_Open();

// Draws the page and acts on what the user did, once for each redraw.
void OptionsPage_DialogProc();
