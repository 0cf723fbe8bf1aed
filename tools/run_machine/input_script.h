// What the user would do, and before which frame, counted from 0. Each line of a script is one of
//   FRAME key DIK_HEX down|up
//   FRAME mouse DX DY BUTTONS     (1 is the left button, 2 the right one)
//   FRAME disk PATH               (puts the image at PATH into drive A, in place of any other)
//   FRAME eject
#pragma once

#include <functional>
#include <map>
#include <string>

#include "headless/scripted_input.h"

// Puts the image at `path` into drive A; throws std::runtime_error if it does not load.
void InputScript_InsertDisk(const std::string& path);

class InputScript {
 public:
  using Action = std::function<void(ScriptedInput&)>;

  // Throws std::runtime_error for a file that is unreadable or has a bad line.
  void Load(const std::string& path);

  // Throws std::runtime_error for a disk that does not load.
  void Play(int frame, ScriptedInput& input) const;

 private:
  std::multimap<int, Action> actions_;
};
