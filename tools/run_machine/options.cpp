/*
 * Fills an Options from the command line, left to right. --ste stands alone; any other option
 * takes the next argument as its value, whatever that looks like. Values are checked as they are
 * met and the required options once all are read. A bad argument ends in Refuse, which adds the
 * usage text to the reason. When an option is repeated, the last one wins.
 */
#include "run_machine/options.h"

#include <chrono>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/local_time.h"
#include "common/text.h"
#include "run_machine/number.h"

namespace {

// Callers rely on this not returning: PathOption has no return after it, and NumberOption and
// TimeOption go on to dereference their optional.
[[noreturn]] void Refuse(const std::string& reason) {
  throw std::runtime_error(
      reason +
      "\nusage: run_machine --rom FILE [--disk PATH] [--ste] [--ram 0-3] --frames N [--input FILE]"
      "\n                   [--frame-out FILE] [--ram-out FILE] [--sound-out FILE]"
      "\n                   [--time YYYY-MM-DDTHH:MM:SS|now]"
      "\nThe machine's clock starts at 2000-01-01T12:00:00 unless --time sets it; now is the host's"
      "\nlocal time. It then moves on a second every 50 frames.");
}

int NumberOption(const std::string& name, const std::string& value, int min, int max) {
  const std::optional<int> number = Number_Parse(value, min, max);
  if (!number) Refuse(Text_Format("%s takes a number from %d to %d", name.c_str(), min, max));
  return *number;
}

// YYYY-MM-DDTHH:MM:SS, every field of its full width.
std::optional<std::chrono::local_seconds> ParseTime(std::string_view text) {
  using namespace std::chrono;
  // A 0 here stands for any digit; the other characters must match exactly.
  constexpr std::string_view kLayout = "0000-00-00T00:00:00";
  if (text.size() != kLayout.size()) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kLayout[i] == '0' ? !digit : text[i] != kLayout[i]) return std::nullopt;
  }
  // The layout check has left only digits in each field, so the parse cannot fail: "08" at 5 gives
  // 8.
  const auto field = [&](size_t at, size_t width) {
    return *Number_Parse(text.substr(at, width), 0, 9999);
  };
  const year_month_day date{year{field(0, 4)}, month(field(5, 2)), day(field(8, 2))};
  const int hour = field(11, 2);
  const int minute = field(14, 2);
  const int second = field(17, 2);
  // ok() also knows the length of each month, so 2001-02-29 is refused while 2000-02-29 passes.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

std::chrono::local_seconds TimeOption(const std::string& value) {
  if (value == "now") return LocalTime_Now();
  const std::optional<std::chrono::local_seconds> time = ParseTime(value);
  if (!time) Refuse("--time takes YYYY-MM-DDTHH:MM:SS or now");
  return *time;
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
  } else if (name == "--time") {
    options.time = TimeOption(value);
  } else {
    PathOption(options, name) = value;
    // An empty path would later read as an option that was not given. PathOption has run by now,
    // so an unknown name is reported as unknown even when it has no value.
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
      // An option at the very end gets an empty value, which the number, time and path checks all
      // refuse.
      SetOption(options, name, ++i < arguments.size() ? arguments[i] : "");
    }
  }
  if (options.rom.empty()) Refuse("--rom is required");
  // --frames accepts nothing below 1, so 0 can only mean that it was not given.
  if (options.frames == 0) Refuse("--frames is required");
  return options;
}
