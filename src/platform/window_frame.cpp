#include <SDL_syswm.h>

#include <array>

#include "platform/sdl.h"

namespace {

// The hints that window managers have read since Motif: which buttons the frame has, and which of
// the window menu's commands it offers.
constexpr long kHintsFunctions = 1 << 0;
constexpr long kHintsDecorations = 1 << 1;
constexpr long kFunctionMove = 1 << 2;
constexpr long kFunctionClose = 1 << 5;
constexpr long kDecorBorder = 1 << 1;
constexpr long kDecorTitle = 1 << 3;
constexpr long kDecorMenu = 1 << 4;

}  // namespace

// A window of one size has nothing to maximize, and the machine is stopped only by F12.
void WindowFrame_OfferOnlyClose(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;

  Display* display = info.info.x11.display;
  const Atom hintsAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  const std::array<long, 5> hints = {kHintsFunctions | kHintsDecorations,
                                     kFunctionMove | kFunctionClose,
                                     kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  XChangeProperty(display, info.info.x11.window, hintsAtom, hintsAtom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints.data()), hints.size());
}
