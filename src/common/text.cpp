/*
 * Formats in two passes, one to measure and one to write, and compares text through an ASCII-only
 * case folding.
 */
#include "common/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// Not std::tolower, whose answer depends on the locale.
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

std::string Text_Format(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);

  // A formatting error gives a negative length, which becomes an empty string.
  std::string text(std::max(length, 0), '\0');
  // The measuring pass used up the arguments, so they are started afresh. The extra byte below is
  // the string's own terminator.
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

bool Text_EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool Text_LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(a, b, {}, Lower, Lower);
}

bool Text_EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The size test comes first, as the subtraction would wrap for a longer suffix.
  return text.size() >= suffix.size() &&
         Text_EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}
