// The display: where each frame is drawn, and how its 800x300 pixels reach the 800x600 screen.
// That is straight through the back buffer, through one big texture, or through eight tiles on a
// card whose textures are small.
#pragma once

#include <optional>

#include "common/frame.h"
#include "platform/graphics_device.h"

inline constexpr int kMaxFrameSkip = 9;

// Settings.
extern int g_frameSkip;  // vertical blanks to wait after each present, in "PC Vertical Blank"
extern bool g_useTexture;
extern bool g_useTextureFiltering;
extern bool g_dontShowTextureWarning;

// What the device turned out to allow.
extern bool g_texturesUsable;
extern bool g_linearFilterAllowed;
extern bool g_textureForced;  // the back buffer cannot take the frame, so g_useTexture must stay

// False, after telling the user, when there is no way to show a frame.
bool D3d_Init(GraphicsDeviceOrFailure opened);
void D3d_Release();

// D3d_DrawFrame ends a lock for writing, D3d_UnlockFrame one for reading. A lock that fails gives
// nothing and needs no ending.
std::optional<FrameView> D3d_LockFrame();
void D3d_DrawFrame();
std::optional<FrameView> D3d_LockFrameForRead();
void D3d_UnlockFrame();

void D3d_PresentAndWait();
void D3d_ClearAndPresent(bool twice);

// Makes the number of presents even, so that the pages appear on the buffer that is in front.
void D3d_RestoreFlipParity();

// False while the device is lost. Resets it as soon as that is possible.
bool D3d_RecoverDevice();
