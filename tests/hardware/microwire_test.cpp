#include "hardware/microwire.h"

#include <gmock/gmock.h>

#include <vector>

#include "hardware/timing.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kZeroDecibels = 128 * 256;

TEST(Microwire, TheLmc1992TakesTheLastElevenBitsUnderTheMask) {
  const struct {
    uint16_t mask, data;
    int32_t leftGain;
  } cases[] = {
      {0x07FF, 0x054A, 3277},           // left at -20 dB, as Atari's documents send it
      {0x0FFE, 0x0A95, 3277},           // one bit up, with a 1 below, as EmuTOS sends it
      {0xFFFF, 0x054A, 3277},           // the five bits ahead are pushed out
      {0xFFE0, 0x054A << 5, 3277},      // at the top of the word
      {0xF0FF, 0x5F4A, 3277},           // in two pieces, with the bits between them not sent
      {0x03FF, 0x054A, kZeroDecibels},  // ten bits: no whole command
      {0x07FF, 0x014A, kZeroDecibels},  // another address
      {0x07FF, 0x0540, 328},            // -40 dB
      {0x07FF, 0x055F, kZeroDecibels},  // above the loudest
      {0x07FF, 0x04C0, 3},              // master at -80 dB
      {0x07FF, 0x04EF, kZeroDecibels},  // master above the loudest
  };
  for (const auto [mask, data, leftGain] : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << mask << " " << data);
    Lmc1992_PowerOn();
    Microwire_Send(data, mask, 0);
    EXPECT_EQ(g_dmaChannelGains[0], leftGain);
    EXPECT_EQ(g_dmaChannelGains[1], data == 0x04C0 ? 3 : kZeroDecibels);
  }
}

TEST(Microwire, TheMixerSetsTheYmFromTheCycleOfTheCommand) {
  Lmc1992_PowerOn();
  std::vector<int32_t> block(8, 1000);
  Microwire_Send(0x0402, 0x07FF, kCyclesPerFrame / 2);  // no YM
  Lmc1992_WeighYm(block);
  EXPECT_THAT(block, ElementsAre(1000, 1000, 1000, 1000, 0, 0, 0, 0));

  Lmc1992_BeginFrame();
  block.assign(4, 1000);
  Microwire_Send(0x0400, 0x07FF, 0);                        // at -12 dB
  Microwire_Send(0x0401, 0x07FF, kCyclesPerFrame / 4 * 3);  // mixed
  Lmc1992_WeighYm(block);
  EXPECT_THAT(block, ElementsAre(251, 251, 251, 1000));
}

}  // namespace
