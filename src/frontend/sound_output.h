// Feeds each frame's samples into the sound card's ring. Waiting for room in it is what holds the
// machine to the ST's speed.
#pragma once

#include <cstdint>
#include <span>

#include "platform/sound_device.h"

// A failure is told to the user, and the program then runs silent.
void SoundOutput_Init(SoundDeviceOrFailure opened);

// Also completes a recording that is still open.
void SoundOutput_Shutdown();

void SoundOutput_Stop();
void SoundOutput_Restart();  // with an empty ring

// Since the call before; 0 at the first call after a restart, and a frame's worth with no card.
int SoundOutput_SamplesPlayed();

// With `wait`, returns once the card has made room for the samples, or with no card once they would
// have been played. It does not wait while the output is stopped, nor long for a card that is
// stuck.
void SoundOutput_Write(std::span<const int16_t> samples, bool wait);
