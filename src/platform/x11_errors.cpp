// The X errors that the program outlives. Xlib's default handler ends the program at any error.

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "platform/sdl.h"

namespace {

XErrorHandler g_previousHandler = nullptr;

// SDL wakes a thread that waits for events by sending the window an event on a connection of its
// own. The server may take that request after the window's own connection has destroyed the window.
bool IsLateWakeup(const XErrorEvent& error) {
  return error.error_code == BadWindow && error.request_code == X_SendEvent;
}

int HandleError(Display* display, XErrorEvent* error) {
  if (IsLateWakeup(*error) || g_previousHandler == nullptr) return 0;
  return g_previousHandler(display, error);
}

}  // namespace

// SDL puts its own handler in front at each start of its video, and back at its end; it must find
// this one there, so that this one also serves the connections that SDL closes.
void X11Errors_ForgiveLateWakeups() {
  static const bool installed = [] {
    g_previousHandler = XSetErrorHandler(HandleError);
    return true;
  }();
  (void)installed;
}
