/*
 * Runs the display code against a fake graphics card whose abilities and failures each test
 * chooses. DrawPattern fills a frame with values that depend on the position, and CountWrongPixels
 * compares the fake screen or the frame with them. The other tests look at the recorded message
 * boxes or at the string of device calls, in which P is a present and v a wait for the vertical
 * blank.
 */
#include "frontend/display.h"

#include <gmock/gmock.h>

#include "frontend/fake_devices.h"
#include "frontend/frame_end.h"

namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Neighbours differ by 79 across and 211 down, so a shifted or swapped part of the picture shows
// up. Pixel (2, 1) is 158 + 211 + 1 = 370, and large sums wrap to 16 bits.
uint16_t Pattern(int x, int y) { return x * 79 + y * 211 + 1; }

void DrawPattern() {
  const FrameView frame = D3d_LockFrame().value();
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) frame.Row(y)[x] = Pattern(x, y);
  }
  D3d_DrawFrame();
}

int CountWrongPixels(const uint16_t* pixels, int pitch, int lines) {
  int wrong = 0;
  for (int y = 0; y < lines; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      wrong += pixels[y * pitch + x] != Pattern(x, y * kFrameHeight / lines);
    }
  }
  return wrong;
}

FakeGraphics& InstallCard(Card card = {}) {
  return Install(D3d_Init, std::make_unique<FakeGraphics>(card));
}

TEST(Display, EachModeFillsTheScreenAndKeepsTheFrameForAScreenShot) {
  const struct {
    const char* name;
    Card card;
    bool useTexture;
    int texturesDrawn;
    Filter filter;
  } cases[] = {
      {"back buffer", {}, false, 0, Filter::Point},
      {"back buffer for want of textures", {.largestTexture = 0}, true, 0, Filter::Point},
      {"big texture", {}, true, 1, Filter::Linear},
      {"square big texture", {.squareTexturesOnly = true}, true, 1, Filter::Linear},
      {"tiles", {.largestTexture = 256}, true, 8, Filter::Point},
  };
  const BoxLog log;
  g_useTextureFiltering = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FakeGraphics& device = InstallCard(c.card);
    // Set after the card is installed, because D3d_Init can turn g_useTexture on by itself.
    g_useTexture = c.useTexture;
    DrawPattern();
    EXPECT_EQ(CountWrongPixels(device.screen.data(), kScreenWidth, kScreenHeight), 0);
    // One filter is recorded for each texture drawn, so the back buffer cases expect none. Tiles
    // use Point even though filtering is switched on.
    EXPECT_THAT(device.filters, AllOf(SizeIs(c.texturesDrawn), Each(c.filter)));

    const FrameView frame = D3d_LockFrameForRead().value();
    EXPECT_EQ(CountWrongPixels(frame.pixels, frame.pitch, kFrameHeight), 0);
    D3d_UnlockFrame();
    EXPECT_TRUE(D3d_LockFrame());
  }
}

TEST(Display, ADeeperDesktopForcesTexturesAndWarnsUntilToldNotTo) {
  BoxLog log;
  InstallCard();
  EXPECT_THAT(log.boxes, IsEmpty());

  // The first answer keeps the warning, the second sets g_dontShowTextureWarning, and the third
  // card therefore brings up no box: two boxes for three cards.
  for (const bool answer : {true, false, true}) {
    log.answer = answer;
    InstallCard({.r5g6b5BackBuffer = false});
  }
  EXPECT_THAT(log.boxes, AllOf(SizeIs(2), Each(StartsWith("Performance Warning: WARNING: Orvel"))));
  EXPECT_TRUE(g_useTexture && g_textureForced && g_linearFilterAllowed);
  EXPECT_TRUE(g_dontShowTextureWarning);
}

TEST(Display, WithNeitherBackBufferNorTexturesItFailsAndStaysHarmless) {
  const BoxLog log;
  EXPECT_FALSE(D3d_Init(
      std::make_unique<FakeGraphics>(Card{.r5g6b5BackBuffer = false, .largestTexture = 128})));
  EXPECT_THAT(log.boxes,
              ElementsAre("Graphics Error: Your hardware does not support R5G6B5 textures.\n"
                          "Please use fullscreen or set a 16bits windowed screen mode."));
  // After a failed start there is no frame to lock, and presenting must simply do nothing.
  EXPECT_FALSE(D3d_LockFrame());
  D3d_ClearAndPresent(true);
}

TEST(Display, ATileThatCannotBeLockedKeepsItsPicture) {
  FakeGraphics& device = InstallCard({.largestTexture = 256});
  g_useTexture = true;
  DrawPattern();
  device.locksFail = true;
  std::ranges::fill(D3d_LockFrame().value().Row(299), 0);
  D3d_DrawFrame();
  EXPECT_EQ(CountWrongPixels(device.screen.data(), kScreenWidth, kScreenHeight), 0);
}

TEST(Display, PresentsAreFollowedByWaitsAndEvenedOut) {
  FakeGraphics& device = InstallCard();
  const auto callsOf = [&](void (*operation)()) {
    device.calls.clear();
    operation();
    return device.calls;
  };
  EXPECT_EQ(callsOf(D3d_PresentAndWait), "P");
  g_frameSkip = 2;
  g_syncMode = SyncMode::PcVerticalBlank;
  // One present has been made so far, so a second one evens out the count, followed by g_frameSkip
  // = 2 waits.
  EXPECT_EQ(callsOf(D3d_RestoreFlipParity), "Pvv");

  device.presentsFail = true;
  EXPECT_EQ(callsOf(D3d_PresentAndWait), "P");
  device.presentsFail = false;
  // The failed present did not count, so the number is still even and nothing is left to do.
  EXPECT_EQ(callsOf(D3d_RestoreFlipParity), "");

  device.waitsFail = true;
  // Two presents with two waits each would be "PvvPvv"; after a wait that fails, the rest of that
  // present's waits are skipped.
  EXPECT_EQ(callsOf([] { D3d_ClearAndPresent(true); }), "PvPv");
}

// The page shows the frame skip only in "PC Vertical Blank", and it is kept for that mode alone.
TEST(Display, OnlyPcVerticalBlankWaitsForTheBlanks) {
  FakeGraphics& device = InstallCard();
  g_frameSkip = 6;
  // A frame skip of 6 gives six waits after the present in the last mode, while the other two
  // present and return at once.
  for (const auto& [mode, calls] : {std::pair{SyncMode::StScreenFrequency, "P"},
                                    {SyncMode::None, "P"},
                                    {SyncMode::PcVerticalBlank, "Pvvvvvv"}}) {
    g_syncMode = mode;
    device.calls.clear();
    D3d_PresentAndWait();
    EXPECT_EQ(device.calls, calls);
    EXPECT_EQ(g_frameSkip, 6);
  }
}

}  // namespace
