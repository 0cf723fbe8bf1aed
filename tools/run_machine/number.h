// Numbers on the command line and in scripts.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// Nothing unless all of the text is one number from `min` to `max`.
inline std::optional<int> Number_Parse(std::string_view text, int min, int max, int base = 10) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base);
  if (error != std::errc() || stop != end || number < min || number > max) return std::nullopt;
  return number;
}
