// What the recorder page's buttons do, and the lines in which it reports the outcome.
#pragma once

#include <string>

// The page's choices last for the run, and are not saved.
extern bool g_screenshotGif;  // else TGA
extern bool g_recordWav;      // else YM
extern bool g_waitYmWrite;

extern bool g_soundRecording;
extern bool g_movieRecording;  // its button is disabled: no movie is ever written

struct StatusLine {
  std::string text;
  bool isError = false;
};

struct RecorderStatus {
  StatusLine screenshot;  // the preview's caption, until a shot is saved
  StatusLine movie;
  StatusLine sound;
};

extern RecorderStatus g_recorderStatus;

// Sets the lines as the page shows them when it opens.
void RecorderPage_ResetStatus();

void RecorderPage_SaveScreenshot();
void RecorderPage_ToggleMovie();
void RecorderPage_ToggleSound();

// Finishes a recording at quit. What is not a saved file is told in a box, as no page shows it.
void RecorderPage_FinishAtQuit();
