// Orvel's window on no display, with events that a test makes up.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl.h"
#include "platform/window.h"

class UnseenWindow : public testing::Test {
 protected:
  UnseenWindow() {
    // SDL reads both variables while it starts video and creates the renderer, so they must be set
    // before the window is created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    EXPECT_TRUE(Window_Create({"Test", 800, 600}));
    // Handles what opening the window has queued, before a test adds its own events.
    Window_PumpEvents();
  }
  ~UnseenWindow() override { Window_Destroy(); }

  // The event only joins SDL's queue and takes effect at the next Window_PumpEvents. SDL's own
  // keyboard state does not change, so modifiers exist only in the event.
  static void SendKey(SDL_Scancode key, bool down, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down;
    event.key.keysym = {key, SDL_GetKeyFromScancode(key), modifiers, 0};
    SDL_PushEvent(&event);
  }

  static void Tap(SDL_Scancode key, Uint16 modifiers = KMOD_NONE) {
    for (const bool down : {true, false}) SendKey(key, down, modifiers);
  }

  // Sends text without key presses. SDL's event holds 32 bytes with the closing zero, so longer
  // text is cut.
  static void Type(const char* text) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }

  // No motion event is sent; the place travels in the button events alone.
  static void Click(int x, int y) {
    for (const bool down : {true, false}) {
      SDL_Event event{};
      event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.state = down;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      SDL_PushEvent(&event);
    }
  }

  static void SendWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
  }
};
