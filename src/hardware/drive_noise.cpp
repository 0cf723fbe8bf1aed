/*
 * Adds the playing drive sound to the mix. Play and Resume only select a sample; mixing moves its
 * position and follows the links, so sounds span blocks.
 */
#include "hardware/drive_noise.h"

#include <algorithm>

#include "hardware/drive_sounds.h"

// Only the arrays' addresses and sizes must be constant here; the DriveSounds constructor fills
// them at run time.
constinit DriveSample g_driveMotorSample(kDriveSounds.motor, &g_driveMotorSample);
constinit DriveSample g_driveSpinUpSample(kDriveSounds.spinUp, &g_driveMotorSample);
constinit DriveSample g_driveStepSample(kDriveSounds.step, &g_driveMotorSample);
constinit DriveSample g_driveSeekSample(kDriveSounds.seek, &g_driveMotorSample);
constinit DriveSample g_driveSpinDownSample(kDriveSounds.spinDown, nullptr);

DriveSample* g_playingDriveSample = nullptr;

void DriveSample::Play() {
  pos_ = 0;
  Resume();
}

void DriveSample::Resume() { g_playingDriveSample = this; }

void DriveNoise_MixInto(std::span<int32_t> block) {
  // With 100 samples left and a block of 250, the next sample supplies the other 150.
  while (g_playingDriveSample != nullptr && !block.empty()) {
    DriveSample& sample = *g_playingDriveSample;
    const std::span<const int16_t> rest = sample.data_.subspan(sample.pos_);
    const size_t count = std::min(rest.size(), block.size());
    for (size_t i = 0; i < count; ++i) block[i] += rest[i];
    block = block.subspan(count);

    sample.pos_ += count;
    if (count == rest.size()) {
      // Without this rewind the motor, its own successor, would have nothing left and loop here
      // forever.
      sample.pos_ = 0;
      g_playingDriveSample = sample.next_;
    }
  }
}
