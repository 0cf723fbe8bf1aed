#include "hardware/microwire.h"

#include <algorithm>
#include <cmath>

#include "hardware/timing.h"

std::array<int32_t, 2> g_dmaChannelGains = {128 * 256, 128 * 256};

namespace {

// A command is 11 bits: the chip's address, a function and its value. The LMC1992 keeps the last
// 11 bits that reach it, so bits sent ahead of a command are pushed out.
constexpr int kCommandBits = 11;
constexpr uint32_t kCommandMask = (1u << kCommandBits) - 1;
constexpr uint32_t kLmc1992Address = 0b10;
constexpr int kAddressShift = 9;
constexpr int kFunctionShift = 6;
constexpr uint32_t kFunctionMask = 0x07;
constexpr uint32_t kValueMask = 0x3F;

enum Lmc1992Function : uint32_t {
  kMixer,
  kBass,
  kTreble,
  kMasterVolume,
  kRightVolume,
  kLeftVolume
};

// Each step of a volume is 2 dB; the top of its range is 0 dB.
constexpr int kDecibelsPerStep = 2;
constexpr int kLoudestMaster = 40;   // -80 dB at 0
constexpr int kLoudestChannel = 20;  // -40 dB at 0
constexpr uint32_t kChannelValueMask = 0x1F;
constexpr uint32_t kToneValueMask = 0x0F;
constexpr int kFlatTone = 6;

// The mixer's choices for the YM2149, which joins the DMA sound ahead of the volume controls.
enum YmMix : uint32_t { kYmQuieter, kYmMixed, kYmOff, kYmReserved };
constexpr int kQuieterYmDecibels = -12;
constexpr uint32_t kMixValueMask = 0x03;

constexpr int32_t kUnityYmGain = 1 << 16;
constexpr double kUnityDmaGain = 128 * 256;  // as g_dmaChannelGains starts

struct Lmc1992Settings {
  int master = kLoudestMaster;
  int left = kLoudestChannel;
  int right = kLoudestChannel;
  uint32_t mix = kYmMixed;
  int bass = kFlatTone;  // the tone controls are kept, and shape nothing
  int treble = kFlatTone;
};

Lmc1992Settings g_lmc1992;

// The YM2149's level from each cycle time of the frame on, the first at cycle time 0.
struct YmGainChange {
  int32_t time;
  int32_t gain;  // in 65536ths
};
constexpr size_t kMostYmGainChanges = 64;  // a command takes 16 bit times; programs send a few
std::array<YmGainChange, kMostYmGainChanges> g_ymGains = {YmGainChange{0, kUnityYmGain}};
size_t g_ymGainCount = 1;

double Level(int steps, int loudest) {
  return std::pow(10.0, (steps - loudest) * kDecibelsPerStep / 20.0);
}

double YmMixLevel() {
  switch (g_lmc1992.mix) {
    case kYmQuieter: return std::pow(10.0, kQuieterYmDecibels / 20.0);
    case kYmMixed: return 1.0;
    default: return 0.0;
  }
}

void RecordYmGain(int32_t cycle, int32_t gain) {
  YmGainChange& last = g_ymGains[g_ymGainCount - 1];
  if (cycle <= last.time || g_ymGainCount == g_ymGains.size()) {
    last.gain = gain;
  } else {
    g_ymGains[g_ymGainCount++] = {cycle, gain};
  }
}

// The master volume acts on both channels; the YM2149 reaches both alike, so its share of the
// mix follows the mean of their two volumes.
void UpdateGains(int32_t cycle) {
  const double master = Level(g_lmc1992.master, kLoudestMaster);
  const double left = master * Level(g_lmc1992.left, kLoudestChannel);
  const double right = master * Level(g_lmc1992.right, kLoudestChannel);
  g_dmaChannelGains = {static_cast<int32_t>(std::lround(kUnityDmaGain * left)),
                       static_cast<int32_t>(std::lround(kUnityDmaGain * right))};
  const double ym = YmMixLevel() * (left + right) / 2;
  RecordYmGain(cycle, static_cast<int32_t>(std::lround(kUnityYmGain * ym)));
}

void Execute(uint32_t function, uint32_t value, int32_t cycle) {
  switch (function) {
    case kMixer: g_lmc1992.mix = value & kMixValueMask; break;
    case kBass: g_lmc1992.bass = value & kToneValueMask; break;
    case kTreble: g_lmc1992.treble = value & kToneValueMask; break;
    case kMasterVolume: g_lmc1992.master = std::min<int>(value, kLoudestMaster); break;
    case kRightVolume:
      g_lmc1992.right = std::min<int>(value & kChannelValueMask, kLoudestChannel);
      break;
    case kLeftVolume:
      g_lmc1992.left = std::min<int>(value & kChannelValueMask, kLoudestChannel);
      break;
    default: return;  // no such function
  }
  UpdateGains(cycle);
}

}  // namespace

void Microwire_Send(uint16_t data, uint16_t mask, int32_t cycle) {
  uint32_t received = 0;
  int count = 0;
  for (int bit = 15; bit >= 0; --bit) {
    if (!(mask >> bit & 1)) continue;
    received = (received << 1 | (data >> bit & 1)) & kCommandMask;
    ++count;
  }
  if (count < kCommandBits || received >> kAddressShift != kLmc1992Address) return;
  Execute(received >> kFunctionShift & kFunctionMask, received & kValueMask, cycle);
}

void Lmc1992_PowerOn() {
  g_lmc1992 = {};
  g_ymGainCount = 1;
  UpdateGains(0);
}

void Lmc1992_WeighYm(std::span<int32_t> block) {
  if (g_ymGainCount == 1 && g_ymGains[0].gain == kUnityYmGain) return;
  const auto count = static_cast<int64_t>(block.size());
  for (size_t i = 0; i < g_ymGainCount; ++i) {
    const int32_t end = i + 1 < g_ymGainCount ? g_ymGains[i + 1].time : kCyclesPerFrame;
    const auto first = std::min(count, g_ymGains[i].time * count / kCyclesPerFrame);
    const auto last = std::min(count, end * count / kCyclesPerFrame);
    for (int32_t& sample : block.subspan(first, last - first)) {
      sample = static_cast<int32_t>(int64_t{sample} * g_ymGains[i].gain >> 16);
    }
  }
}

void Lmc1992_BeginFrame() {
  g_ymGains[0] = {0, g_ymGains[g_ymGainCount - 1].gain};
  g_ymGainCount = 1;
}
