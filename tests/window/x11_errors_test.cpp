// The X errors that the program outlives, against a real X server.

#include <cstdlib>

#include "platform/window.h"
#include "window/driver.h"

// After the test framework, whose names Xlib's macros would take.
#include <X11/Xlib.h>

namespace {

using X11Errors = WindowTest;

// SDL wakes a thread that waits for events by sending the window an event on a second connection;
// under load the server may take it after the window is gone, and Xlib's default ends the program.
void SendToAWindowThatIsGone() {
  Display* other = XOpenDisplay(nullptr);
  if (other == nullptr) std::exit(2);
  const Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 8, 8, 0, 0, 0);
  XDestroyWindow(other, gone);
  XEvent wakeUp{};
  wakeUp.xclient.type = ClientMessage;
  wakeUp.xclient.window = gone;
  wakeUp.xclient.format = 32;
  XSendEvent(other, gone, False, NoEventMask, &wakeUp);
  XSync(other, False);
  XCloseDisplay(other);
}

TEST_F(X11Errors, AWakeUpThatReachesAWindowGoneEndsNothing) {
  EXPECT_EXIT(
      {
        if (!Window_Create({"Orvel", 64, 64})) std::exit(3);
        SendToAWindowThatIsGone();
        Window_Destroy();
        SendToAWindowThatIsGone();  // after the video has ended, as at a box after the window
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
