// The noise of the floppy drive: one sound plays at a time, and leads on to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class DriveSample {
 public:
  // `next` follows when this one ends: itself for a loop, null for silence.
  constexpr DriveSample(std::span<const int16_t> data, DriveSample* next)
      : data_(data), next_(next) {}

  // Makes this the playing sample, from its start or from where it was last interrupted.
  void Play();
  void Resume();

 private:
  friend void DriveNoise_MixInto(std::span<int32_t> block);

  std::span<const int16_t> data_;
  size_t pos_ = 0;
  DriveSample* next_;
};

extern DriveSample g_driveMotorSample;   // loops
extern DriveSample g_driveSpinUpSample;  // these three lead on to the motor
extern DriveSample g_driveStepSample;
extern DriveSample g_driveSeekSample;
extern DriveSample g_driveSpinDownSample;  // ends in silence

extern DriveSample* g_playingDriveSample;  // null while the drive is silent

void DriveNoise_MixInto(std::span<int32_t> block);
