// The STE's microwire: a serial line whose only listener is the LMC1992 volume and tone control.
// The LMC1992 sets the levels at which the DMA sound and the YM2149 reach the output.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// What a DMA sound byte of the left and of the right channel is multiplied by, in 256ths: 128 at
// 0 dB, as the loudest setting of both channels together makes a full-scale stereo pair.
extern std::array<int32_t, 2> g_dmaChannelGains;

// Sends the data bits that lie under the mask, the highest first, at cycle time `cycle`.
void Microwire_Send(uint16_t data, uint16_t mask, int32_t cycle);

// The LMC1992 as it comes up with the power, before a system sends its set-up: every level at
// 0 dB, and the YM2149 mixed in.
void Lmc1992_PowerOn();

// Scales the frame's YM2149 block, however many samples it has, by the level that the LMC1992 gave
// it at each moment of the frame.
void Lmc1992_WeighYm(std::span<int32_t> block);

// The settings that reached the LMC1992 in the frame now begun start at cycle time 0.
void Lmc1992_BeginFrame();
