// The host's share of the end of a frame: show the picture, play and record the sound, and by
// waiting for one or the other keep the machine at its speed.
#pragma once

enum class SyncMode { None = 0, StScreenFrequency = 1, PcVerticalBlank = 2 };

// Settings.
extern SyncMode g_syncMode;
extern bool g_profileEnabled;     // the on-screen messages are drawn
extern bool g_soundDebugEnabled;  // the sound scope is drawn

// The scheduler's frame-end hook.
void FrameEnd_Run();
