#include "run_machine/options.h"

#include <climits>
#include <stdexcept>

#include "common/text.h"
#include "run_machine/number.h"

namespace {

[[noreturn]] void Refuse(const std::string& reason) {
  throw std::runtime_error(
      reason +
      "\nusage: run_machine --rom FILE [--disk PATH] [--ste] [--ram 0-3] --frames N [--input FILE]"
      "\n                   [--frame-out FILE] [--ram-out FILE] [--sound-out FILE]");
}

int NumberOption(const std::string& name, const std::string& value, int min, int max) {
  const std::optional<int> number = Number_Parse(value, min, max);
  if (!number) Refuse(Text_Format("%s takes a number from %d to %d", name.c_str(), min, max));
  return *number;
}

std::string& PathOption(Options& options, const std::string& name) {
  if (name == "--rom") return options.rom;
  if (name == "--disk") return options.disk;
  if (name == "--input") return options.input;
  if (name == "--frame-out") return options.frameOut;
  if (name == "--ram-out") return options.ramOut;
  if (name == "--sound-out") return options.soundOut;
  Refuse("unknown option " + name);
}

void SetOption(Options& options, const std::string& name, const std::string& value) {
  if (name == "--ram") {
    options.ramSizeIndex = NumberOption(name, value, 0, 3);
  } else if (name == "--frames") {
    options.frames = NumberOption(name, value, 1, INT_MAX);
  } else {
    PathOption(options, name) = value;
    if (value.empty()) Refuse(name + " takes a path");
  }
}

}  // namespace

Options Options_Parse(std::span<char* const> arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string name = arguments[i];
    if (name == "--ste") {
      options.machineType = kMachineSte;
    } else {
      SetOption(options, name, ++i < arguments.size() ? arguments[i] : "");
    }
  }
  if (options.rom.empty()) Refuse("--rom is required");
  if (options.frames == 0) Refuse("--frames is required");
  return options;
}
