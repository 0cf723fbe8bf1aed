#include "hardware/ym2149.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <vector>

#include "hardware/samples.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::Gt;
using testing::Lt;
using testing::Not;
using Samples = std::vector<int32_t>;
using Writes = std::vector<TimedEvent>;

constexpr double kChipClock = 2005312;
constexpr uint8_t kFromEnvelope = 0x10;

Samples Render(const Writes& writes, int count = kSamplesPerFrame) {
  Samples samples(count);
  g_ym2149.Render(writes, samples);
  g_ym2149.FinishFrame(writes);
  return samples;
}

// With the lowest sample at zero.
Samples RenderFrames(Writes writes, int frames) {
  Samples all;
  for (int frame = 0; frame < frames; ++frame, writes.clear()) {
    const Samples samples = Render(writes);
    all.insert(all.end(), samples.begin(), samples.end());
  }
  const int32_t lowest = std::ranges::min(all);
  for (int32_t& sample : all) sample -= lowest;
  return all;
}

std::vector<int> Edges(const Samples& samples) {
  std::vector<int> edges;
  for (int i = 1; i < std::ssize(samples); ++i) {
    if (samples[i] != samples[i - 1]) edges.push_back(i);
  }
  return edges;
}

TEST(Ym2149, EachChannelPlaysItsPeriodAtItsVolume) {
  struct Case {
    uint32_t channel, period, volume;
    int level;
  };
  for (const auto [channel, period, volume, level] :
       {Case{0, 284, 15, 16383}, {1, 0x4C0, 8, 1130}, {2, 6, 1, 80}, {0, 5, 15, 0}}) {
    SCOPED_TRACE(period);
    const Samples samples = RenderFrames({{0, kYmReset, 0},
                                          {0, kYmToneFineA + 2 * channel, period & 0xFF},
                                          {0, kYmToneCoarseA + 2 * channel, period >> 8 | 0xF0},
                                          {0, kYmVolumeA + channel, volume},
                                          {0, kYmMixer, 0xFFu ^ 1 << channel}},
                                         50);
    const double hertz = level == 0 ? 0 : kChipClock / (16 * period);
    EXPECT_NEAR(Edges(samples).size(), 2 * hertz * samples.size() / kSampleRate, 2);
    EXPECT_EQ(std::ranges::max(samples), level);
  }
}

TEST(Ym2149, AWriteLandsOnTheSampleOfItsCycle) {
  struct Case {
    int count, cycle;
    std::vector<int> edges;
  };
  // A sample lasts 745012/4096 cycles: the 100th ends at cycle 18188.8, the 881st at 160243.2.
  for (const auto& [count, cycle, edges] : {Case{881, 18188, {99}},
                                            {881, 18189, {100}},
                                            {881, 160242, {880}},
                                            {881, 160244, {}},
                                            {440, 80000, {219}},
                                            {4096, 80000, {2044}}}) {
    const Samples samples = Render({{0, kYmVolumeA, 0}, {cycle, kYmVolumeA, 15}}, count);
    EXPECT_EQ(Edges(samples), edges) << cycle;
    EXPECT_EQ(samples.front(), 3 * 31);  // the quietest level of each channel
    if (!edges.empty()) {
      EXPECT_EQ(samples.back(), 16383 + 2 * 31);
    }
  }
}

TEST(Ym2149, WritesThatChangeNothingDoNotDisturbTheGenerators) {
  const Writes setUp = {{0, kYmToneFineA, 77},   {0, kYmToneFineB, 190},   {0, kYmNoisePeriod, 5},
                        {0, kYmMixer, 0x2C},     {0, kYmVolumeA, 0x10},    {0, kYmVolumeB, 12},
                        {0, kYmEnvelopeFine, 9}, {0, kYmEnvelopeShape, 14}};
  Writes chopped = setUp;
  for (int cycle = 0; cycle < 160000; cycle += 331) chopped.push_back({cycle, 14, 0xFF});

  const Ym2149 start = g_ym2149;
  const Samples whole = RenderFrames(setUp, 2);
  g_ym2149 = start;
  EXPECT_EQ(RenderFrames(chopped, 2), whole);
}

// What the envelope does in each of six ramps: \ falls, / rises, _ is low and ^ is high.
std::string EnvelopeOutline(uint32_t shape) {
  constexpr uint32_t kPeriod = 100;
  constexpr double kRampSamples = 256 * kPeriod / kChipClock * kSampleRate;
  const Samples samples = Render({{0, kYmVolumeA, 0},  // the first sample shows where silence is
                                  {200, kYmVolumeA, kFromEnvelope},
                                  {200, kYmEnvelopeFine, kPeriod},
                                  {200, kYmEnvelopeShape, shape}},
                                 kMaxSamplesPerFrame);
  const auto isLoud = [&](double ramps) {
    return samples[static_cast<size_t>(ramps * kRampSamples)] - samples[0] > 5000;
  };
  std::string outline;
  for (int ramp = 0; ramp < 6; ++ramp) {
    outline += "_/\\^"[2 * isLoud(ramp + 0.05) + isLoud(ramp + 0.95)];
  }
  return outline;
}

TEST(Ym2149, EnvelopesHaveTheShapesOfTheDataSheet) {
  const std::map<std::string, std::vector<uint32_t>> shapes = {{R"(\_____)", {0, 1, 2, 3, 9}},
                                                               {R"(/_____)", {4, 5, 6, 7, 15}},
                                                               {R"(\\\\\\)", {8}},
                                                               {R"(\/\/\/)", {10}},
                                                               {R"(\^^^^^)", {11, 11}},
                                                               {R"(//////)", {12}},
                                                               {R"(/^^^^^)", {13}},
                                                               {R"(/\/\/\)", {14}}};
  for (const auto& [outline, numbers] : shapes) {
    for (const uint32_t shape : numbers) EXPECT_EQ(EnvelopeOutline(shape), outline) << shape;
  }
}

TEST(Ym2149, NoiseTogglesWithItsShiftRegister) {
  const Writes noiseOnA = {{0, kYmVolumeA, 15}, {0, kYmMixer, 0x37}, {0, kYmNoisePeriod, 31}};
  // A shift every 10.9 samples. From a seed of 1, the 1st and the 16th feed back a one and so
  // leave the output as it is; the others toggle it.
  std::vector<int> shifts;
  for (const int edge : Edges(Render(noiseOnA, 185))) shifts.push_back((edge + 5) * 10 / 109);
  EXPECT_EQ(shifts, (std::vector{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

// Hi-hats and snares. The register shifts 125332 / period times a second, more often than the
// samples come; each sample sees it where it has got to, so about every other sample changes.
TEST(Ym2149, NoiseAtTheShortestPeriodsIsNoiseAndPeriod0IsPeriod1) {
  const Ym2149 start = g_ym2149;
  std::map<uint32_t, Samples> noises;
  for (const uint32_t period : {0, 1, 2, 3}) {
    g_ym2149 = start;
    noises[period] =
        Render({{0, kYmVolumeA, 15}, {0, kYmMixer, 0x37}, {0, kYmNoisePeriod, period}});
    EXPECT_NEAR(Edges(noises[period]).size(), kSamplesPerFrame / 2, kSamplesPerFrame / 8) << period;
  }
  EXPECT_EQ(noises[0], noises[1]);
  EXPECT_NE(noises[1], noises[2]);
}

// The envelope at period 0 runs as at period 1: a pass of 32 steps every 11.3 samples.
TEST(Ym2149, EnvelopeAtPeriod0IsPeriod1) {
  const Ym2149 start = g_ym2149;
  std::map<uint32_t, Samples> envelopes;
  for (const uint32_t period : {0, 1}) {
    g_ym2149 = start;
    envelopes[period] = Render({{0, kYmVolumeA, kFromEnvelope},
                                {0, kYmEnvelopeFine, period},
                                {0, kYmEnvelopeCoarse, 0},
                                {0, kYmEnvelopeShape, 14}});
    EXPECT_GT(Edges(envelopes[period]).size(), kSamplesPerFrame * 3 / 4) << period;
  }
  EXPECT_EQ(envelopes[0], envelopes[1]);
}

// A generator that no channel takes from is not worked out sample by sample, but it runs on. Shape
// 12 shows where the envelope has got to, and shape 13 whether it has finished its first pass.
TEST(Ym2149, GeneratorsThatNoChannelHearsRunOn) {
  const Writes heard = {{0, kYmMixer, 0x37}, {0, kYmVolumeA, 15}, {0, kYmVolumeB, kFromEnvelope}};
  const Writes unheard = {{0, kYmMixer, 0x3F}, {0, kYmVolumeA, 0}, {0, kYmVolumeB, 0}};
  for (const uint32_t shape : {12, 13}) {
    const Writes periods = {{0, kYmNoisePeriod, 2},     {0, kYmEnvelopeFine, 3},
                            {0, kYmEnvelopeCoarse, 0},  {0, kYmEnvelopeShape, shape},
                            {55555, kYmNoisePeriod, 9}, {99999, kYmEnvelopeFine, 1}};
    const auto secondFrame = [&](const Writes& mixer) {
      Writes first = mixer;
      first.insert(first.end(), periods.begin(), periods.end());
      Render(first, 700);
      return Render(heard);
    };
    const Ym2149 start = g_ym2149;
    const Samples expected = secondFrame(heard);
    g_ym2149 = start;
    EXPECT_EQ(secondFrame(unheard), expected) << shape;
  }
}

// Writes that follow a reset in the same frame stand, and the periods live through it.
TEST(Ym2149, AResetSilencesTheChipFromItsCycle) {
  const Samples samples = Render({{0, kYmToneFineA, 99},
                                  {0, kYmVolumeA, 15},
                                  {0, kYmMixer, 0x3E},
                                  {50000, kYmReset, 0},
                                  {100000, kYmVolumeA, 12},
                                  {100000, kYmMixer, 0x3E}});
  const std::vector<int> edges = Edges(samples);
  EXPECT_THAT(edges, Contains(Lt(274)));
  EXPECT_THAT(edges, Each(Not(AllOf(Gt(274), Lt(549)))));
  EXPECT_THAT(edges, Contains(Gt(550)));
  EXPECT_EQ(samples[400], 3 * 31);
  EXPECT_EQ(g_ym2149.DumpRegisters().registers, (YmRegisters{99, 0, 0, 0, 0, 0, 0, 0x3E, 12}));
  EXPECT_EQ(std::ranges::max(Render({})), 4665 + 2 * 31);
}

TEST(Ym2149, ADumpShowsMaskedRegistersAndANewShapeOnce) {
  Writes writes;
  for (uint32_t number = 0; number < 16; ++number) writes.push_back({0, number, 0xFF});
  Render(writes);
  const YmDump dump = g_ym2149.DumpRegisters();
  EXPECT_EQ(dump.registers,
            (YmRegisters{255, 15, 255, 15, 255, 15, 31, 255, 31, 31, 31, 255, 255, 15}));
  EXPECT_TRUE(dump.shapeWritten);
  Render({});
  EXPECT_FALSE(g_ym2149.DumpRegisters().shapeWritten);
}

}  // namespace
