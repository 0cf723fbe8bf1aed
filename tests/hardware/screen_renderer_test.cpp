/*
 * Renders frames from queued raster events and compares them with fixed pixels or with
 * RendererModel. DrawFrame takes the snapshot, renders, and then applies the events that are left
 * before it clears the queue, so colours and resolution carry over to the next frame. The random
 * test gives the same events, borders and video counter to both renderers, and as both keep their
 * palette, the frames must be drawn in the same order on each side.
 */
#include "hardware/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "hardware/memory_block.h"
#include "hardware/raster_queue.h"
#include "hardware/renderer_model.h"
#include "hardware/shifter.h"
#include "hardware/timing.h"

namespace {

constexpr uint16_t kWhite = 0xF79E;

class ScreenRendererTest : public testing::Test {
 protected:
  // Rows are apart, so that a row that is drawn too long shows.
  static constexpr int kPitch = kFrameWidth + 3;
  static constexpr uint16_t kUntouched = 0xFFFF;

  void SetUp() override { ASSERT_TRUE(MemoryBlock_Allocate()); }

  static void SetColour(int32_t cycle, int number, uint16_t colour) {
    g_rasterEvents.Append(cycle, RasterCode(RasterEvent::Palette, colour), number);
  }

  static void SkipFrame() {
    Video_ApplyRemainingEvents();
    g_rasterEvents.Clear();
  }

  void DrawFrame() {
    Video_TakeSnapshot(g_videoCounter);
    Video_RenderFrame(frame_);
    SkipFrame();
  }

  std::vector<uint16_t> pixels_ = std::vector<uint16_t>(kPitch * kFrameHeight, kUntouched);
  FrameView frame_ = {pixels_.data(), kPitch};
};

TEST_F(ScreenRendererTest, ConvertsStAndSteColours) {
  for (const auto& [colour, pixel] : std::vector<std::pair<uint16_t, uint16_t>>{
           {0x0777, 0xE71C}, {0xFFFF, kWhite}, {0x0888, 0x1082}, {0x0421, 0x8204}}) {
    SetColour(0, 0, colour);
    DrawFrame();
    EXPECT_EQ(frame_.Row(0)[0], pixel);
  }
}

TEST_F(ScreenRendererTest, KeepsWritesThatTheBeamDidNotReach) {
  StoreSwapped<uint32_t>(g_ramBase, 0, 0x80008000);  // colour 3, one pixel wide in medium
  // Both writes come too late for the last pixel, which stays black, but must hold in the next
  // frame.
  SetColour(kCyclesPerFrame - 56, 0, 0xFFF);
  g_rasterEvents.Append(kCyclesPerFrame + 8, RasterCode(RasterEvent::Resolution, 1), 0);
  DrawFrame();
  EXPECT_EQ(frame_.Row(kFrameHeight - 1).back(), 0);

  SetColour(100, 3, 0x007);
  SetColour(200, 3, 0x700);
  // No picture is drawn here, yet the later of the two writes to colour 3 must win.
  SkipFrame();

  DrawFrame();
  // Row 50 is the first display row and pixel 80 the first after the left border. In low
  // resolution the colour would cover pixel 81 as well, so white there proves that the late
  // resolution write took effect.
  EXPECT_EQ(frame_.Row(50)[80], 0xE000);
  EXPECT_EQ(frame_.Row(50)[81], kWhite);
}

class RandomFrames {
 public:
  RandomFrames() { std::generate_n(g_ramBase, kMaxRamSize, std::ref(random_)); }

  RendererModel::Frame Next() {
    RendererModel::Frame frame = {{}, {}, Address(), Below(2) == 0, Below(2) == 0};
    const uint8_t* screen = g_ramBase + frame.videoCounter;
    frame.snapshot.assign(screen, screen + kVideoSnapshotSize);

    // From a flood that the groups cannot keep up with, to a few events a frame.
    const int maxGap = 12 << Below(10);
    // Half of the frames use only the first four kinds of event, the others all nine.
    const int kinds = Below(2) == 0 ? 4 : 9;
    // The step can be as low as -2, so events may share a cycle or stand slightly out of order.
    for (int32_t time = 0; time < kCyclesPerFrame + 100; time += Below(maxGap) - 2) {
      frame.events.push_back(Event(time, static_cast<RasterEvent>(Below(kinds)), frame));
    }
    return frame;
  }

 private:
  int Below(int limit) { return random_() % limit; }

  // Even or odd, and often at one of the ends of RAM.
  uint32_t Address() { return (Below(2) == 0 ? random_() : Below(600) - 300) & kRamAddressMask; }

  TimedEvent Event(int32_t time, RasterEvent kind, const RendererModel::Frame& frame) {
    const uint32_t code = RasterCode(kind, random_());
    switch (kind) {
      case RasterEvent::ScreenWord:
      case RasterEvent::ScreenByte: {
        const int beamLine = time / kCyclesPerLine - (frame.topOpen ? 34 : 63);
        const int offset = Below(50) == 0 ? 0xFFFF : beamLine * 160 + Below(200) - 20;
        return {time, code, (frame.videoCounter + offset) & kRamAddressMask};
      }
      // The product makes colour 0, which the borders show, come up in 17 of 32 cases.
      case RasterEvent::Palette: return {time, code, Below(2) * static_cast<uint32_t>(Below(16))};
      case RasterEvent::Resolution: return {time, RasterCode(kind, Below(4)), 0};
      case RasterEvent::VideoPointer: return {time, code, Address()};
      default: return {time, code, 0};
    }
  }

  std::mt19937 random_;
};

TEST_F(ScreenRendererTest, AgreesWithTheModelOnRandomEvents) {
  RandomFrames frames;
  RendererModel model;
  for (int n = 0; n < 150; ++n) {
    const RendererModel::Frame frame = frames.Next();
    g_videoCounter = frame.videoCounter;
    g_topBorderOpen = frame.topOpen;
    g_bottomBorderOpen = frame.bottomOpen;
    for (const auto [time, code, value] : frame.events) g_rasterEvents.Append(time, code, value);
    DrawFrame();

    const std::vector<uint16_t> expected = model.Draw(frame);
    for (int y = 0; y < kFrameHeight; ++y) {
      const auto row = frame_.Row(y);
      const auto wrong = std::mismatch(row.begin(), row.end(), &expected[y * kFrameWidth]).first;
      ASSERT_EQ(wrong - row.begin(), kFrameWidth) << "frame " << n << ", row " << y;
      // The first pixel of the gap between rows must be left alone.
      ASSERT_EQ(pixels_[y * kPitch + kFrameWidth], kUntouched);
    }
  }
}

}  // namespace
