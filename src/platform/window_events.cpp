// Hands each of the desktop's events to the window, and then to the machine or to the pages.

#include <utility>

#include "platform/sdl.h"
#include "platform/ui_input.h"
#include "platform/window.h"

namespace {

bool NextEvent(SDL_Event& event, std::chrono::milliseconds wait) {
  return SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0;
}

// What is typed after the key that stops the machine is meant for the pages.
bool IsStopKey(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F12;
}

}  // namespace

void Window_PumpEvents(std::chrono::milliseconds wait) {
  SDL_Event event;
  while (!UiInput_HasAction() && NextEvent(event, std::exchange(wait, {}))) {
    Window_HandleEvent(event);
    if (!InputDevice_HandleEvent(event)) UiInput_HandleEvent(event);
    if (IsStopKey(event)) return;
  }
}
