// Formatting, and comparing names without regard to (ASCII) case.
#pragma once

#include <string>
#include <string_view>

// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string Text_Format(const char* format, ...);

bool Text_EqualsIgnoringCase(std::string_view a, std::string_view b);
bool Text_LessIgnoringCase(std::string_view a, std::string_view b);
bool Text_EndsWithIgnoringCase(std::string_view text, std::string_view suffix);
