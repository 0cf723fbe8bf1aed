// What the parts of the platform layer that talk to SDL share among themselves. The rest of the
// program never includes it.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
  void operator()(char* text) const { SDL_free(text); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// One of SDL's subsystems, running for as long as the object lives if it could be started.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flag) : flag_(SDL_InitSubSystem(flag) == 0 ? flag : 0) {}
  ~SdlSubsystem() { SDL_QuitSubSystem(flag_); }
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  bool started() const { return flag_ != 0; }

 private:
  Uint32 flag_;
};

// Where the logical pixels lie among the renderer's: as large as fits, and centred.
struct Viewport {
  float left = 0;
  float top = 0;
  float scale = 1;

  SDL_FPoint ToOutput(float x, float y) const { return {left + x * scale, top + y * scale}; }
  SDL_Rect ToOutput(float x1, float y1, float x2, float y2) const;
};

// --- window.cpp ---

SDL_Renderer* Window_Renderer();  // null without a window, or if it cannot be drawn in
Viewport Window_Viewport();
SDL_FPoint Window_ToLogical(int x, int y);  // a mouse position
int Window_RefreshRate();
bool Window_IsMinimized();
void Window_HandleEvent(const SDL_Event& event);

// The mouse is held only while it is wanted and the window is active.
void Window_CaptureMouse(bool wanted);

// Clears the window to black, lets `paint` draw, and shows the result.
void Window_Paint(const std::function<void()>& paint);

// The machine's picture is shown on request, and whenever the desktop has lost it, unless the pages
// cover it.
void Window_SetPicture(std::function<void()> paint);
void Window_ShowPicture();
void Window_CoverPicture(bool covered);

// --- window_icon.cpp ---

void WindowIcon_Set(SDL_Window* window);

// --- window_frame.cpp ---

// Asks the desktop for a frame with a title and a close box, and no other buttons.
void WindowFrame_OfferOnlyClose(SDL_Window* window);

// --- x11_errors.cpp ---

// Before the first window: lets the program outlive the X errors that SDL's own wake-ups can draw.
void X11Errors_ForgiveLateWakeups();

// --- input_device.cpp ---

// True when the event is the machine's and not the pages'.
bool InputDevice_HandleEvent(const SDL_Event& event);
