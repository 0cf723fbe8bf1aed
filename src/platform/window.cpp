/*
 * Owns the window, its renderer and the mapping between logical and output pixels, all held in
 * g_window from Window_Create to Window_Destroy. Events come in through Window_HandleEvent, which
 * updates focus, mouse capture and the close flag, or shows the picture again. The picture is a
 * stored function, run through Window_Paint unless the pages cover it. Functions that do not test
 * g_window need the window to exist.
 */
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/sdl.h"

namespace {

constexpr SDL_Point kDesktopPerZoom = {820, 700};  // room for 800x600, a frame and a panel
constexpr int kDefaultRefreshRate = 60;

struct WindowState {
  // Members are destroyed in reverse order: the renderer before its window, and the window before
  // the video subsystem. Keep them in this order.
  SdlSubsystem video{SDL_INIT_VIDEO};
  SdlPtr<SDL_Window> window;
  SdlPtr<SDL_Renderer> renderer;
  WindowOptions options;
  std::function<void()> paintPicture;
  bool pictureCovered = false;
  bool mouseWanted = false;
  bool active = true;  // without a window manager nobody may ever say so
  bool closeRequested = false;
};

std::unique_ptr<WindowState> g_window;

void SetHints() {
  SDL_SetHint(SDL_HINT_APP_NAME, "Orvel");
  // SDL would otherwise follow the closing of the last window with SDL_QUIT, which sets
  // closeRequested without the test for Alt in HandleWindowEvent.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The click that brings the window into focus also arrives as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

// With no display to be had, SDL falls back on drivers that show nothing.
bool IsUnseen() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  // SDL_GetHint sees the environment variable too, so someone who names such a driver on purpose
  // gets it.
  const bool askedFor = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  return !askedFor && (driver == "offscreen" || driver == "dummy" || driver == "evdev");
}

// A whole number, so that the picture stays sharp.
int ZoomFor(const SDL_Rect& desktop) {
  // A desktop of 2560x1440 gives min(3, 2) = 2, and one of 1920x1080 gives min(2, 1) = 1. A
  // smaller one would give 0, hence the lower limit.
  return std::max(1, std::min(desktop.w / kDesktopPerZoom.x, desktop.h / kDesktopPerZoom.y));
}

SDL_Window* OpenSdlWindow(const WindowOptions& options) {
  SDL_Rect desktop{0, 0, options.width, options.height};
  // If this fails, the desktop counts as being as large as the options ask.
  SDL_GetDisplayBounds(0, &desktop);
  const char* title = options.title.c_str();
  if (options.fullscreen) {
    return SDL_CreateWindow(title, desktop.x, desktop.y, desktop.w, desktop.h,
                            SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  const int zoom = ZoomFor(desktop);
  return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          options.width * zoom, options.height * zoom, SDL_WINDOW_ALLOW_HIGHDPI);
}

bool Refuse(const char* reason) {
  // Printed before the reset, since shutting SDL down may change the error text that `reason`
  // points to.
  std::fprintf(stderr, "Orvel cannot open its window: %s\n", reason);
  g_window.reset();
  return false;
}

// Capture needs both the wish and the focus. Losing the focus frees the mouse but keeps the wish,
// so it is captured again when the focus returns.
void UpdateMouseCapture() {
  SDL_SetRelativeMouseMode(g_window->mouseWanted && g_window->active ? SDL_TRUE : SDL_FALSE);
}

void SetActive(bool active) {
  g_window->active = active;
  UpdateMouseCapture();
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return SetActive(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return SetActive(false);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return Window_ShowPicture();
    case SDL_WINDOWEVENT_CLOSE:
      // Alt+F4 is a pair of ST keys, whatever the window manager makes of it.
      if ((SDL_GetModState() & KMOD_ALT) == 0) g_window->closeRequested = true;
      return;
  }
}

}  // namespace

bool Window_Create(const WindowOptions& options) {
  X11Errors_ForgiveLateWakeups();
  SetHints();
  // The hints must be set by now, because making the state starts the video subsystem.
  g_window = std::make_unique<WindowState>();
  if (!g_window->video.started() || IsUnseen()) return Refuse("there is no display.");

  g_window->options = options;
  g_window->window.reset(OpenSdlWindow(options));
  if (!g_window->window) return Refuse(SDL_GetError());

  // A renderer may make the window anew, with the frame that SDL asks for.
  g_window->renderer.reset(SDL_CreateRenderer(g_window->window.get(), -1, 0));
  // This waits for the renderer, as a frame property set on a window that is then made anew would
  // be lost.
  if (!options.fullscreen) WindowFrame_OfferOnlyClose(g_window->window.get());
  WindowIcon_Set(g_window->window.get());
  return true;
}

void Window_Destroy() {
  g_window.reset();
  // Other subsystems may still be running, so SDL is shut down only when none is left.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool Window_Exists() { return g_window != nullptr; }
bool Window_IsActive() { return g_window && g_window->active; }
bool Window_CloseRequested() { return g_window && g_window->closeRequested; }

SDL_Renderer* Window_Renderer() { return g_window ? g_window->renderer.get() : nullptr; }

// Rounds the edges and not the size, so neighbours that share a logical edge leave no gap and do
// not overlap. At scale 1.5 with no margin, the spans 0 to 1 and 1 to 2 become 0 to 2 and 2 to 3.
SDL_Rect Viewport::ToOutput(float x1, float y1, float x2, float y2) const {
  const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
  const SDL_FPoint from = ToOutput(x1, y1);
  const SDL_FPoint to = ToOutput(x2, y2);
  return {round(from.x), round(from.y), round(to.x) - round(from.x), round(to.y) - round(from.y)};
}

Viewport Window_Viewport() {
  SDL_Point output{};
  SDL_GetRendererOutputSize(Window_Renderer(), &output.x, &output.y);
  const float width = g_window->options.width;
  const float height = g_window->options.height;
  // The smaller ratio lets the whole page fit, centred. For 800x600 in 1920x1080 the ratios are
  // 2.4 and 1.8, so it is 1440 wide with a left margin of 240. The lower limit of 1 keeps the
  // scale above zero, since Window_ToLogical divides by it.
  const float scale = std::min(std::max(output.x, 1) / width, std::max(output.y, 1) / height);
  return {std::floor((output.x - width * scale) / 2), std::floor((output.y - height * scale) / 2),
          scale};
}

SDL_FPoint Window_ToLogical(int x, int y) {
  int windowWidth = 0;
  int outputWidth = 0;
  SDL_GetWindowSize(g_window->window.get(), &windowWidth, nullptr);
  SDL_GetRendererOutputSize(Window_Renderer(), &outputWidth, nullptr);
  // Mouse positions come in window units, which may be coarser than output pixels: 800 units over
  // 1600 pixels give a density of 2. A point in the margins maps to below zero or beyond the
  // logical size.
  const float density = static_cast<float>(outputWidth) / std::max(windowWidth, 1);
  const Viewport view = Window_Viewport();
  return {(x * density - view.left) / view.scale, (y * density - view.top) / view.scale};
}

int Window_RefreshRate() {
  SDL_DisplayMode mode{};
  SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(g_window->window.get()), &mode);
  // `mode` starts zeroed, so a failed query and an unknown rate both end in the default.
  return mode.refresh_rate > 0 ? mode.refresh_rate : kDefaultRefreshRate;
}

bool Window_IsMinimized() {
  return (SDL_GetWindowFlags(g_window->window.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window_HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) g_window->closeRequested = true;
  if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
  if (event.type == SDL_MOUSEBUTTONDOWN && !g_window->active) {
    SDL_SetWindowInputFocus(g_window->window.get());  // a window manager would have done it
    SetActive(true);
  }
}

void Window_CaptureMouse(bool wanted) {
  g_window->mouseWanted = wanted;
  UpdateMouseCapture();
}

void Window_Paint(const std::function<void()>& paint) {
  SDL_Renderer* renderer = Window_Renderer();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // What the buffer holds after a present is undefined, so each paint starts from black, which
  // also fills the margins. An empty `paint` leaves the window black.
  SDL_RenderClear(renderer);
  if (paint) paint();
  SDL_RenderPresent(renderer);
}

// Only stores `paint`, which runs later and more than once, so what it captures must live until it
// is replaced or the window is destroyed.
void Window_SetPicture(std::function<void()> paint) { g_window->paintPicture = std::move(paint); }

void Window_ShowPicture() {
  if (!g_window->pictureCovered) Window_Paint(g_window->paintPicture);
}

void Window_CoverPicture(bool covered) {
  g_window->pictureCovered = covered;
  // Shows the picture at once when it is uncovered, and does nothing when it has just been
  // covered.
  Window_ShowPicture();
}
