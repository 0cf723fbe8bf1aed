/*
 * Turns a text script into closures keyed by frame, then runs those of one frame on request. Load
 * refuses a malformed line as soon as it reads it, but a disk image is opened only when Play comes
 * to its frame, so a path that does not load fails there, in the middle of a run. Key and mouse
 * actions go into the queues of the ScriptedInput; disk actions go straight to the drive.
 */
#include "run_machine/input_script.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "common/text.h"
#include "floppy/drive.h"
#include "run_machine/number.h"

namespace {

using Words = std::vector<std::string>;

// Splits at white space with no quoting, so a disk path with a space in it makes too many words
// and the line is refused.
Words Split(const std::string& line) {
  std::istringstream stream(line);
  return {std::istream_iterator<std::string>(stream), {}};
}

// These give an empty action for a bad line.

InputScript::Action ParseKey(std::string_view code, std::string_view direction) {
  // std::from_chars takes no 0x prefix, even in base 16. Without it, 1C gives 28.
  if (code.starts_with("0x") || code.starts_with("0X")) code.remove_prefix(2);
  const std::optional<int> dik = Number_Parse(code, 0, UINT8_MAX, 16);
  const bool down = direction == "down";
  if (!dik || (!down && direction != "up")) return nullptr;
  // Captures the parsed values, not the views, whose words are gone by the time Play calls this.
  return [=](ScriptedInput& input) { input.SetKey(*dik, down); };
}

InputScript::Action ParseMouse(std::string_view x, std::string_view y, std::string_view held) {
  const std::optional<int> dx = Number_Parse(x, INT_MIN, INT_MAX);
  const std::optional<int> dy = Number_Parse(y, INT_MIN, INT_MAX);
  const std::optional<int> buttons = Number_Parse(held, 0, 3);
  if (!dx || !dy || !buttons) return nullptr;
  return [=](ScriptedInput& input) { input.MoveMouse(*dx, *dy, *buttons); };
}

InputScript::Action InsertDisk(const std::string& path) {
  return [=](ScriptedInput&) { InputScript_InsertDisk(path); };
}

InputScript::Action ParseAction(const Words& words) {
  if (words.size() == 4 && words[1] == "key") return ParseKey(words[2], words[3]);
  if (words.size() == 5 && words[1] == "mouse") return ParseMouse(words[2], words[3], words[4]);
  if (words.size() == 3 && words[1] == "disk") return InsertDisk(words[2]);
  if (words.size() == 2 && words[1] == "eject") return [](ScriptedInput&) { Drive_Eject(); };
  return nullptr;
}

}  // namespace

void InputScript_InsertDisk(const std::string& path) {
  if (!Drive_Insert(path)) {
    throw std::runtime_error(path + " is unreadable, damaged or not a disk image");
  }
}

void InputScript::Load(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const Words words = Split(line);
    // Blank lines are skipped but still counted, so that the number in an error is the line's
    // place in the file.
    if (words.empty()) continue;
    const std::optional<int> frame = Number_Parse(words[0], 0, INT_MAX);
    const Action action = ParseAction(words);
    if (!frame || !action) {
      throw std::runtime_error(Text_Format(
          R"(%s:%d: expected "FRAME key DIK_HEX down|up", "FRAME mouse DX DY BUTTONS", )"
          R"("FRAME disk PATH" or "FRAME eject")",
          path.c_str(), number));
    }
    actions_.emplace(*frame, action);
  }
  // A file read to its end has eof set; one that never opened does not, so this catches both a
  // missing file and a failed read.
  if (!file.eof()) throw std::runtime_error("cannot read " + path);
}

void InputScript::Play(int frame, ScriptedInput& input) const {
  // A multimap keeps equal keys in order of insertion, so actions for the same frame run in the
  // order of their lines.
  const auto [first, end] = actions_.equal_range(frame);
  for (auto entry = first; entry != end; ++entry) entry->second(input);
}
