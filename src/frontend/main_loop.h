// The main loop: serve the window, then do the next piece of the run mode's work.
#pragma once

// Returns when the user quits.
void MainLoop_Run();

// One piece of work; at most a frame of the machine.
void MainLoop_Pass();
