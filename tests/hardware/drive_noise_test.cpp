/*
 * Compares the drive's mixed output, sample for sample, with the recorded sounds in the order they
 * should be heard. The noise keeps its place between calls of ExpectHeard, so each call continues
 * where the last one stopped and the order of the steps matters. Two more tests check the
 * recordings themselves: their peaks, and the joints where one sound leads to another.
 */
#include "hardware/drive_noise.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "hardware/drive_sounds.h"

namespace {

using Sound = std::span<const int16_t>;
using Samples = std::vector<int32_t>;

// The next samples of the drive are these pieces, one after the other.
void ExpectHeard(std::initializer_list<Sound> pieces) {
  Samples expected;
  for (const Sound piece : pieces) expected.insert(expected.end(), piece.begin(), piece.end());
  Samples heard(expected.size());
  DriveNoise_MixInto(heard);
  EXPECT_EQ(heard, expected);
}

TEST(DriveNoise, EverySoundLeadsBackToWhereTheMotorWasUntilItStops) {
  const Sound motor = kDriveSounds.motor;
  const std::array<int16_t, 100> silence{};
  ExpectHeard({silence});
  g_driveSpinUpSample.Play();
  // After the spin-up the motor loops: once in full, then 500 samples into its second round.
  ExpectHeard({kDriveSounds.spinUp, motor, motor.first(500)});
  g_driveStepSample.Play();
  ExpectHeard({Sound(kDriveSounds.step).first(70)});
  // A second step cuts the first off after 70 samples and starts from its beginning.
  g_driveStepSample.Play();
  // The motor's place stood still during the steps, so it goes on from sample 500.
  ExpectHeard({kDriveSounds.step, motor.subspan(500, 30)});
  g_driveSeekSample.Play();
  ExpectHeard({kDriveSounds.seek});
  ExpectHeard({motor.subspan(530, 10)});
  g_driveSpinDownSample.Resume();
  ExpectHeard({kDriveSounds.spinDown, silence});
}

TEST(DriveNoise, SoundsAreAsLoudAsADrive) {
  struct Case {
    Sound sound;
    int lowest, highest;
  };
  for (const auto& [sound, lowest, highest] : {Case{kDriveSounds.motor, -1900, 1600},
                                               {kDriveSounds.spinUp, -31000, 32000},
                                               {kDriveSounds.step, -13000, 13000},
                                               {kDriveSounds.seek, -15000, 17000},
                                               {kDriveSounds.spinDown, -2300, 2300}}) {
    // The peaks are checked from both sides: a recording that is too quiet fails as well as one
    // that is too loud.
    EXPECT_NEAR(std::ranges::min(sound), lowest, 2);
    EXPECT_NEAR(std::ranges::max(sound), highest, 2);
  }
}

TEST(DriveNoise, SoundsEndWithoutAClick) {
  const Sound motor = kDriveSounds.motor;
  int largestMove = 0;  // from one sample to the next, near the loop's start
  for (int i = 1; i < 200; ++i) {
    largestMove = std::max(largestMove, std::abs(motor[i] - motor[i - 1]));
  }
  for (const Sound sound :
       {motor, Sound(kDriveSounds.spinUp), Sound(kDriveSounds.step), Sound(kDriveSounds.seek)}) {
    // A jump no larger than the motor's own moves is not heard as a click. The motor is in the
    // list too, because its end meets its own start.
    EXPECT_NEAR(sound.back(), motor.front(), largestMove);
  }
  EXPECT_NEAR(kDriveSounds.spinDown.back(), 0, 2);
}

}  // namespace
