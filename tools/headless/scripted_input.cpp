/*
 * Replays queued input poll by poll: each one takes waiting actions off the front of a queue,
 * updates the held state and reports what changed.
 */
#include "headless/scripted_input.h"

namespace {

constexpr int kFramesPerSecond = 50;  // the ST's frame rate with a PAL picture

}  // namespace

void ScriptedInput::CountFrame() {
  if (++framesIntoSecond_ < kFramesPerSecond) return;
  framesIntoSecond_ = 0;
  now_ += std::chrono::seconds{1};
}

KeyboardState ScriptedInput::PollKeyboard() {
  KeySet changed;
  // A further action for a key that has already changed ends the poll, so down and up queued
  // together show in two polls; later keys wait behind it, in order.
  for (; !keyActions_.empty() && !changed[keyActions_.front().dik]; keyActions_.pop()) {
    const auto [dik, down] = keyActions_.front();
    changed[dik] = keysDown_[dik] != down;
    keysDown_[dik] = down;
  }
  return {keysDown_, changed};
}

MouseState ScriptedInput::PollMouse() {
  MouseAction action = {0, 0, buttons_};
  if (!mouseActions_.empty()) {
    action = mouseActions_.front();
    mouseActions_.pop();
  }
  const int changed = action.buttons ^ buttons_;
  buttons_ = action.buttons;
  return {.dx = action.dx,
          .dy = action.dy,
          .leftDown = (buttons_ & kLeftButton) != 0,
          .rightDown = (buttons_ & kRightButton) != 0,
          .leftChanged = (changed & kLeftButton) != 0,
          .rightChanged = (changed & kRightButton) != 0};
}
