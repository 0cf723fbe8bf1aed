/*
 * Draws through SDL from surfaces whose pixels lie in main memory. DrawTexture uploads an area to
 * the surface's texture at once and queues a quad; Paint, which the window gets as a callback,
 * later copies the queue to the renderer. Clear empties the queue. Quads hold bare texture
 * pointers, so a surface must live until its quads are cleared.
 */
#include "platform/graphics_device.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/pixel_texture.h"
#include "platform/sdl.h"
#include "platform/window.h"

namespace {

// The pixels live in main memory, where they can be read back; drawing uploads the part it needs.
class SdlSurface : public Surface {
 public:
  // The texture takes only every `lineStep`th line.
  SdlSurface(int width, int height, int lineStep = 1)
      : pixels_(width * height),
        width_(width),
        lineStep_(lineStep),
        texture_(width, height / lineStep) {}

  LockedPixels Lock() override { return {pixels_.data(), width_}; }
  void Unlock() override {}

  SDL_Texture* texture() const { return texture_.get(); }
  // Multiplying the pitch skips lines: the back buffer has a step of 2 and 800 pixels to a line,
  // so 1600 pixels lead from one texture line to the next.
  void Upload(const SDL_Rect& area) { texture_.Upload(pixels_.data(), width_ * lineStep_, area); }

 private:
  std::vector<uint16_t> pixels_;
  int width_;
  int lineStep_;
  PixelTexture texture_;
};

class SdlGraphicsDevice : public GraphicsDevice {
 public:
  SdlGraphicsDevice() {
    Window_SetPicture([this] { Paint(); });
  }
  // The callback holds `this`, so it has to go before the members that Paint uses.
  ~SdlGraphicsDevice() override { Window_SetPicture(nullptr); }

  Surface* BackBuffer() override { return &backBuffer_; }

  std::unique_ptr<Surface> CreateTexture(int width, int height) override {
    auto surface = std::make_unique<SdlSurface>(width, height);
    return surface->texture() ? std::move(surface) : nullptr;
  }

  void Clear() override { quads_.clear(); }

  void DrawBackBuffer() override {
    // The texture has only 300 lines, the even ones of the 600; stretching it to full height with
    // Point shows each of them twice.
    DrawTexture(backBuffer_, {0, 0, kScreenWidth, kScreenHeight / 2},
                {0, 0, kScreenWidth, kScreenHeight}, Filter::Point);
  }

  void DrawTexture(Surface& texture, Rect source, Rect target, Filter filter) override {
    // Only surfaces made by this class may be passed in, as the cast is not checked.
    auto& surface = static_cast<SdlSurface&>(texture);
    const SDL_Rect area{source.x, source.y, source.width, source.height};
    // Pixels and scale mode belong to the texture, not to the quad. When a surface is queued twice
    // before painting, the later filter holds for both quads, and so do later pixels where the
    // areas overlap.
    surface.Upload(area);
    SDL_SetTextureScaleMode(surface.texture(),
                            filter == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    quads_.push_back({surface.texture(), area, target});
  }

  bool Present() override {
    if (Window_IsMinimized()) return false;
    Window_ShowPicture();
    return true;
  }

  // No desktop tells where its beam is, so the blanks are counted off the clock at its rate.
  bool WaitForVerticalBlank() override {
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / Window_RefreshRate();
    const auto now = std::chrono::steady_clock::now();
    // Sleeps to the next multiple of the period: at 50 Hz that is 20 ms, so a clock at 47 ms waits
    // 13 ms, until 60. Exactly on a multiple it waits a whole period.
    std::this_thread::sleep_until(now + period - now.time_since_epoch() % period);
    return true;
  }

  DeviceStatus Status() override {
    if (Window_IsMinimized()) {
      // Remembered so that, once the window is back, the answer is NeedsReset until Reset is
      // called. Present also fails while minimized but does not set this.
      lost_ = true;
      return DeviceStatus::Lost;
    }
    return lost_ ? DeviceStatus::NeedsReset : DeviceStatus::Ready;
  }

  void Reset() override {
    lost_ = false;
    Window_ShowPicture();
  }

 private:
  struct Quad {
    SDL_Texture* texture;
    SDL_Rect source;
    Rect target;
  };

  void Paint() const {
    const Viewport view = Window_Viewport();
    // Painted in the order of drawing, so later quads cover earlier ones.
    for (const auto& [texture, source, target] : quads_) {
      const SDL_Rect output =
          view.ToOutput(target.x, target.y, target.x + target.width, target.y + target.height);
      SDL_RenderCopy(Window_Renderer(), texture, &source, &output);
    }
  }

  SdlSurface backBuffer_{kScreenWidth, kScreenHeight, 2};
  std::vector<Quad> quads_;  // kept, so that the window can be repainted at any time
  bool lost_ = false;
};

}  // namespace

GraphicsDeviceOrFailure GraphicsDevice_Open() {
  if (!Window_Exists()) return GraphicsFailure::NoInterface;
  if (!Window_Renderer()) return GraphicsFailure::NoDevice;
  return std::make_unique<SdlGraphicsDevice>();
}
