// Screen shots: the machine's last picture, without the lines and scope drawn over it, is kept when
// the machine stops and saved as a TGA or a GIF.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/frame.h"

inline constexpr const char* kScreenshotFolder = "shot";  // made at start-up

// The ST's own pixels: the frame shows each of them twice.
inline constexpr int kShotWidth = kFrameWidth / 2;
inline constexpr int kShotHeight = kFrameHeight;

// Keeps a copy of the machine's picture, taken before anything is drawn over it. A frame with no
// pixels (one that could not be locked) leaves the copy kept before.
void Screenshot_KeepFrame(FrameView frame);

// The last picture kept becomes the capture, until the next call. Returns its colour count.
int Screenshot_Capture();

// kShotHeight rows of kShotWidth R5G6B5 pixels; black before the first capture.
std::span<const uint16_t> Screenshot_Pixels();

// The capture's 12-bit colours. Black always counts.
int Screenshot_ColorCount();

struct ScreenshotResult {
  bool saved;        // if not, no file is left behind
  std::string path;  // the name that was used, or tried
  int error;         // the errno value of the call that failed, or 0
};

// Writes a new numbered file. More than 256 colours make a true-colour TGA, whatever is wanted.
ScreenshotResult Screenshot_Save(bool wantGif);
