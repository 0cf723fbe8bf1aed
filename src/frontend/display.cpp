/*
 * Carries each 16-bit frame to the screen by one of three routes, which CurrentMode picks anew at
 * every lock, unlock and draw. D3d_Init takes over the opened device and prepares the textures;
 * D3d_LockFrame then hands out the memory of the chosen route, and D3d_DrawFrame unlocks it,
 * clears the screen and draws. Presenting is a separate step that keeps count in g_flipParity. As
 * the route follows from globals, g_useTexture must not change between a lock and its end. Drawing
 * and unlocking use the device unchecked, so they need a lock that succeeded.
 */
#include "frontend/display.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "frontend/frame_end.h"
#include "frontend/settings.h"
#include "platform/message_box.h"

int g_frameSkip = 0;
bool g_useTexture = false;
bool g_useTextureFiltering = false;
bool g_dontShowTextureWarning = false;

bool g_texturesUsable = false;
bool g_linearFilterAllowed = false;
bool g_textureForced = false;

namespace {

// Screen lines covered by one frame row: 600 / 300 gives 2. The division drops any remainder, so
// the screen height has to stay a multiple of the frame height.
constexpr int kLinesPerRow = kScreenHeight / kFrameHeight;

// An 800x300 frame already fits in 1024x512, so the lower height is tried first.
constexpr int kBigTextureWidth = 1024;
constexpr std::array kBigTextureHeights = {512, 1024};  // some cards have only square textures

constexpr int kTileSize = 256;
constexpr int kTileColumns = 4;
constexpr int kTileRows = 2;

enum class DisplayMode { BackBuffer, BigTexture, Tiles };

std::unique_ptr<GraphicsDevice> g_d3dDevice;
std::unique_ptr<Surface> g_bigTexture;
std::array<std::unique_ptr<Surface>, kTileColumns * kTileRows> g_tileTextures;
std::vector<uint16_t> g_systemFrame;  // what the tiles are cut from
// True while the number of successful presents is even. A present that fails leaves it alone.
bool g_flipParity = true;

// Asked anew each time, so that the options take effect at the next frame.
DisplayMode CurrentMode() {
  if (!g_texturesUsable || !g_useTexture) return DisplayMode::BackBuffer;
  return g_bigTexture ? DisplayMode::BigTexture : DisplayMode::Tiles;
}

// True if one of the two texture routes can be used. The first tile that cannot be created ends
// the attempt, and CurrentMode then ignores the tiles already made, which stay until D3d_Release.
bool D3d_CreateTextures() {
  for (const int height : kBigTextureHeights) {
    g_bigTexture = g_d3dDevice->CreateTexture(kBigTextureWidth, height);
    g_linearFilterAllowed = g_bigTexture != nullptr;  // tiles would show their seams
    if (g_bigTexture) return true;
  }
  for (std::unique_ptr<Surface>& tile : g_tileTextures) {
    tile = g_d3dDevice->CreateTexture(kTileSize, kTileSize);
    if (!tile) return false;
  }
  g_systemFrame.assign(kFrameWidth * kFrameHeight, 0);
  return true;
}

const char* FailureText(GraphicsFailure failure) {
  switch (failure) {
    case GraphicsFailure::NoInterface:
      return "Unable to create a DirectX8 Interface. (Maybe not installed)";
    case GraphicsFailure::NoDevice:
      return "Your hardware does not support rendering in that desktop mode.\n"
             "Please change your desktop color mode.";
    case GraphicsFailure::NoTextures:
      return "Your hardware does not support R5G6B5 textures.\n"
             "Please use fullscreen or set a 16bits windowed screen mode.";
  }
  return "";
}

bool Fail(GraphicsFailure failure) {
  D3d_Release();
  MessageBox_Show("Graphics Error", FailureText(failure), MessageKind::Error);
  return false;
}

void WarnAboutTextures() {
  if (CurrentMode() == DisplayMode::BackBuffer || g_dontShowTextureWarning) return;
  // The question is whether to show the warning again, so a yes is stored as false.
  g_dontShowTextureWarning = !MessageBox_Ask(
      "Performance Warning",
      "WARNING: Orvel is originally designed to get best performance in 16bits color mode\n"
      "Using the Texture emulation mode can slow down the system.\n"
      "If you encounter some speed problem, please change your desktop mode to 16bits\n\n"
      "Show this next time ?");
  Settings_Chosen(g_dontShowTextureWarning);
}

std::optional<FrameView> LockSurface(Surface* surface, int linesPerRow) {
  const LockedPixels locked = surface ? surface->Lock() : LockedPixels{};
  if (!locked.pixels) return std::nullopt;
  return FrameView{locked.pixels, locked.pitch * linesPerRow};
}

// Stretches `area` of the frame, which lies in the texture's top left corner, over the screen.
void DrawArea(Surface& texture, const Rect& area) {
  const bool linear = g_useTextureFiltering && g_linearFilterAllowed;
  g_d3dDevice->DrawTexture(texture, {0, 0, area.width, area.height},
                           {area.x, area.y * kLinesPerRow, area.width, area.height * kLinesPerRow},
                           linear ? Filter::Linear : Filter::Point);
}

// A tile that cannot be locked keeps its old picture.
void UploadTile(Surface& tile, const Rect& area) {
  const LockedPixels locked = tile.Lock();
  if (!locked.pixels) return;
  const FrameView frame{g_systemFrame.data()};
  for (int y = 0; y < area.height; ++y) {
    std::ranges::copy(frame.Row(area.y + y).subspan(area.x, area.width),
                      locked.pixels + y * locked.pitch);
  }
  tile.Unlock();
}

void DrawTiles() {
  for (int i = 0; i < kTileColumns * kTileRows; ++i) {
    const int x = i % kTileColumns * kTileSize;
    const int y = i / kTileColumns * kTileSize;
    const Rect area{x, y, std::min(kTileSize, kFrameWidth - x),
                    std::min(kTileSize, kFrameHeight - y)};
    UploadTile(*g_tileTextures[i], area);
    DrawArea(*g_tileTextures[i], area);
  }
}

}  // namespace

bool D3d_Init(GraphicsDeviceOrFailure opened) {
  D3d_Release();
  if (const auto* failure = std::get_if<GraphicsFailure>(&opened)) return Fail(*failure);
  g_d3dDevice = std::move(std::get<std::unique_ptr<GraphicsDevice>>(opened));

  g_texturesUsable = D3d_CreateTextures();
  if (!g_d3dDevice->BackBuffer()) {
    if (!g_texturesUsable) return Fail(GraphicsFailure::NoTextures);
    // Without a back buffer to lock, CurrentMode has to choose the textures, so the user's setting
    // is overridden.
    g_useTexture = g_textureForced = true;
  }
  WarnAboutTextures();
  D3d_ClearAndPresent(/*twice=*/true);
  return true;
}

void D3d_Release() {
  g_texturesUsable = g_linearFilterAllowed = g_textureForced = false;
  // The textures go before the device that created them.
  g_bigTexture.reset();
  g_tileTextures = {};
  g_systemFrame = {};
  g_d3dDevice.reset();
}

std::optional<FrameView> D3d_LockFrame() {
  if (!g_d3dDevice) return std::nullopt;
  switch (CurrentMode()) {
    case DisplayMode::BackBuffer: return LockSurface(g_d3dDevice->BackBuffer(), kLinesPerRow);
    case DisplayMode::BigTexture: return LockSurface(g_bigTexture.get(), 1);
    case DisplayMode::Tiles: return FrameView{g_systemFrame.data()};
  }
  return std::nullopt;
}

void D3d_DrawFrame() {
  D3d_UnlockFrame();
  g_d3dDevice->Clear();
  switch (CurrentMode()) {
    case DisplayMode::BackBuffer: return g_d3dDevice->DrawBackBuffer();
    case DisplayMode::BigTexture: return DrawArea(*g_bigTexture, {0, 0, kFrameWidth, kFrameHeight});
    case DisplayMode::Tiles: return DrawTiles();
  }
}

std::optional<FrameView> D3d_LockFrameForRead() { return D3d_LockFrame(); }

void D3d_UnlockFrame() {
  if (CurrentMode() == DisplayMode::BackBuffer) g_d3dDevice->BackBuffer()->Unlock();
  if (CurrentMode() == DisplayMode::BigTexture) g_bigTexture->Unlock();
}

void D3d_PresentAndWait() {
  if (!g_d3dDevice || !g_d3dDevice->Present()) return;
  g_flipParity = !g_flipParity;
  // In the other modes the page shows no frame skip, so none may slow the machine down.
  const int waits = g_syncMode == SyncMode::PcVerticalBlank ? g_frameSkip : 0;
  for (int i = 0; i < waits; ++i) {
    if (!g_d3dDevice->WaitForVerticalBlank()) return;
  }
}

void D3d_ClearAndPresent(bool twice) {
  if (!g_d3dDevice) return;
  // Two successful presents also leave g_flipParity as it was.
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    g_d3dDevice->Clear();
    D3d_PresentAndWait();
  }
}

void D3d_RestoreFlipParity() {
  if (!g_flipParity) D3d_PresentAndWait();
}

bool D3d_RecoverDevice() {
  // With no device there is nothing to recover, and false would hold MainWindow_PumpMessages in
  // its loop until the user quits.
  if (!g_d3dDevice) return true;
  if (g_d3dDevice->Status() == DeviceStatus::NeedsReset) g_d3dDevice->Reset();
  // Asked again because the reset may have failed; the caller then keeps calling until the device
  // is ready.
  return g_d3dDevice->Status() == DeviceStatus::Ready;
}
