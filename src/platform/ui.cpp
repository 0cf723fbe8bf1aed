/*
 * Runs the ImGui pages and modal dialogs, and repaints only what changed. Ui_Update and
 * Ui_RunModal both go through Redraw, which does nothing until redrawAt, then runs two or more
 * ImGui frames to take in the input and hands the last to PaintIfChanged, to be compared with the
 * scene last painted. The state lives in g_ui from Ui_Create to Ui_Destroy; Ui_Update, Ui_Image,
 * Ui_RunModal and Ui_TimeToRedraw need it to exist. A modal puts a Layer of its own on top and
 * restores the one below.
 */
#include "platform/ui.h"

#include <imgui.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/pixel_texture.h"
#include "platform/sdl.h"
#include "platform/theme.h"
#include "platform/ui_canvas.h"
#include "platform/ui_input.h"
#include "platform/ui_scene.h"
#include "platform/window.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kAnimationStep{20};
constexpr milliseconds kLongestSleep{250};

// ImGui needs this many frames to open a dialog, measure it and give a field in it the focus.
constexpr int kFramesToSettle = 3;

// An ImGui context, which is the current one while the object lives.
class Layer {
 public:
  Layer(ImFontAtlas& fonts, ImVec2 size, float fontScale) : context_(ImGui::CreateContext(&fonts)) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = size;
    // Glyphs are rasterised `fontScale` times larger, so a 15-pixel font at scale 2 takes 30
    // pixels in the atlas and is laid out at 15 again.
    io.FontGlobalScale = 1 / fontScale;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.ConfigInputTextCursorBlink = false;
    UiInput_Connect(io);
    Theme_Apply();
  }
  ~Layer() {
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(below_);
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  UiScene scene;  // as last painted
  std::optional<KeyPress> key;
  Clock::time_point lastFrame = Clock::now();

 private:
  ImGuiContext* below_ = ImGui::GetCurrentContext();
  ImGuiContext* context_;
};

// `pixels` mirrors what the texture holds. Both start out black, so a first picture that is all
// black needs no upload.
struct Image {
  int width;
  std::vector<uint16_t> pixels;
  PixelTexture texture;
};

// Members are initialised in the order written: `pages` needs the size, scale and atlas above it,
// and is destroyed before them.
struct UiState {
  explicit UiState(ImVec2 logicalSize) : size(logicalSize) {}

  ImVec2 size;
  float fontScale = Window_Viewport().scale;
  ImFontAtlas fonts;
  SdlPtr<SDL_Texture> fontTexture;
  Layer pages{fonts, size, fontScale};
  Layer* top = &pages;
  UiCanvas canvas;
  bool shown = false;

  std::vector<Image> images;  // in the order in which a frame shows them
  size_t imagesUsed = 0;

  Clock::time_point redrawAt = Clock::time_point::max();
  bool mustPaint = false;
};

std::unique_ptr<UiState> g_ui;

void CreateFontTexture() {
  Theme_LoadFonts(g_ui->fonts, g_ui->fontScale);
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  g_ui->fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
  // The surface borrows the atlas's pixels, so the texture must be made before ClearTexData frees
  // them.
  const SdlPtr<SDL_Surface> glyphs(SDL_CreateRGBSurfaceWithFormatFrom(
      pixels, width, height, 32, width * sizeof(SDL_Color), SDL_PIXELFORMAT_RGBA32));
  g_ui->fontTexture.reset(SDL_CreateTextureFromSurface(Window_Renderer(), glyphs.get()));
  g_ui->fonts.SetTexID(g_ui->fontTexture.get());
  g_ui->fonts.ClearTexData();
}

void RunFrame(Layer& layer, bool withAction, const std::function<void()>& draw) {
  ImGuiIO& io = ImGui::GetIO();
  const Clock::time_point now = Clock::now();
  const std::chrono::duration<float> elapsed = now - std::exchange(layer.lastFrame, now);
  // ImGui wants a time step above zero, and two frames run back to back may read the same clock
  // time.
  io.DeltaTime = std::max(elapsed.count(), 1e-6f);
  UiInput_FeedState(io);
  layer.key = withAction ? UiInput_FeedAction(io) : std::nullopt;
  g_ui->imagesUsed = 0;

  ImGui::NewFrame();
  draw();
  ImGui::Render();
}

// Painting is what costs, so only what differs from the screen is painted. A change may be a step
// of an animation, and a held button may repeat: both get another look soon.
void PaintIfChanged(Layer& layer) {
  UiScene scene(*ImGui::GetDrawData(), Window_Viewport());
  const SDL_Rect difference = scene.Difference(layer.scene);
  const bool changed = !SDL_RectEmpty(&difference);
  if (changed || ImGui::IsAnyMouseDown()) Ui_RequestRedraw(kAnimationStep);
  const bool paintAll = std::exchange(g_ui->mustPaint, false);
  if (!paintAll && !changed) return;

  layer.scene = std::move(scene);
  g_ui->canvas.Repaint(paintAll ? kEverywhere : difference, [&layer](const SDL_Rect& area) {
    // A modal layer is painted over the pages' last scene, which therefore goes first.
    if (&layer != &g_ui->pages) g_ui->pages.scene.Paint(area);
    layer.scene.Paint(area);
  });
}

// The pointer arrives a frame before its click, as some widgets need.
void Redraw(Layer& layer, const std::function<void()>& draw) {
  if (Clock::now() < g_ui->redrawAt) return;
  // Cleared before the frames run, so that a redraw requested by `draw` is kept.
  g_ui->redrawAt = Clock::time_point::max();
  // With an action there are five frames in all, and `draw` runs in each, but only the last can be
  // painted.
  const int framesAfter = UiInput_HasAction() ? kFramesToSettle : 0;
  RunFrame(layer, false, draw);
  RunFrame(layer, true, draw);
  for (int i = 0; i < framesAfter; ++i) RunFrame(layer, false, draw);
  if (g_ui->shown) PaintIfChanged(layer);
}

Image& NextImage(int width, int height) {
  std::vector<Image>& images = g_ui->images;
  const size_t index = g_ui->imagesUsed++;
  const size_t size = static_cast<size_t>(width) * height;
  if (index < images.size() && images[index].width == width &&
      images[index].pixels.size() == size) {
    return images[index];
  }
  // An image of another size moves back and lives on: the scene on the screen may still use it.
  return *images.insert(images.begin() + index,
                        {width, std::vector<uint16_t>(size), PixelTexture(width, height)});
}

}  // namespace

std::optional<KeyPress> Ui_KeyPress() { return g_ui ? g_ui->top->key : std::nullopt; }

// The earliest request wins: one for 250 ms does not postpone one that is due in 20.
void Ui_RequestRedraw(milliseconds delay) {
  if (g_ui) g_ui->redrawAt = std::min(g_ui->redrawAt, Clock::now() + delay);
}

void Ui_Image(std::span<const uint16_t> pixels, int width, int height) {
  Image& image = NextImage(width, height);
  // `pixels` must hold at least width * height values.
  if (!std::ranges::equal(pixels, image.pixels)) {
    std::ranges::copy(pixels.first(image.pixels.size()), image.pixels.begin());
    image.texture.Upload(image.pixels.data(), width, {0, 0, width, height});
    // The texture stays the same object when its contents change, so the draw commands look alike
    // and the painting has to be forced.
    g_ui->mustPaint = true;
  }
  ImGui::Image(image.texture.get(), ImVec2(width, height));
}

bool Ui_Create(int width, int height) {
  if (!Window_Renderer()) return false;
  g_ui = std::make_unique<UiState>(ImVec2(width, height));
  CreateFontTexture();
  return true;
}

// Must run while the renderer exists, since destroying that would free the textures held here too.
void Ui_Destroy() {
  g_ui.reset();
  UiInput_Reset();
}

bool Ui_Exists() { return g_ui != nullptr; }

void Ui_SetShown(bool shown) {
  if (!g_ui || std::exchange(g_ui->shown, shown) == shown) return;
  Window_CoverPicture(shown);
  if (shown) return Ui_Invalidate();
  g_ui->pages.scene = {};
  UiInput_Reset();
}

void Ui_Update(const std::function<void()>& draw) { Redraw(g_ui->pages, draw); }

void Ui_RunModal(const std::function<bool()>& draw) {
  const bool wasShown = g_ui->shown;
  // The modal's frames count images from 0 again. Putting the count back lets a page that calls
  // this in the middle of its own frame go on with its next image.
  const size_t imagesUsed = g_ui->imagesUsed;
  Layer layer(g_ui->fonts, g_ui->size, g_ui->fontScale);
  Layer* const below = std::exchange(g_ui->top, &layer);
  Ui_SetShown(true);
  Ui_Invalidate();

  bool done = false;
  while (!done && !Window_CloseRequested()) {
    Window_PumpEvents(Ui_TimeToRedraw());
    // Once `draw` has returned true it is not called again, although Redraw may still have frames
    // to run.
    Redraw(layer, [&] { done = done || draw(); });
  }

  g_ui->top = below;
  g_ui->imagesUsed = imagesUsed;
  UiInput_Reset();  // nothing is hovered until the pointer moves again
  Ui_SetShown(wasShown);
  Ui_Invalidate();
}

void Ui_Invalidate() {
  if (g_ui) g_ui->mustPaint = true;
  Ui_RequestRedraw();
}

milliseconds Ui_TimeToRedraw() {
  const Clock::time_point now = Clock::now();
  // Clamped before subtracting: a time gone by gives 0, and the largest time point, which means no
  // request, gives 250 ms. Rounding up keeps the caller from waking just before redrawAt.
  const Clock::time_point wakeAt = std::clamp(g_ui->redrawAt, now, now + kLongestSleep);
  return std::chrono::ceil<milliseconds>(wakeAt - now);
}
