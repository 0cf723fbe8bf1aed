// The five sounds of a floppy drive, synthesised at start-up from a spinning disk and a ringing
// chassis.
#pragma once

#include <array>
#include <cstdint>

struct DriveSounds {
  DriveSounds();

  std::array<int16_t, 43252> motor;  // a seamless loop
  std::array<int16_t, 17420> spinUp;
  std::array<int16_t, 2211> step;
  std::array<int16_t, 13539> seek;
  std::array<int16_t, 13182> spinDown;
};

extern const DriveSounds kDriveSounds;
