// A small modal dialog that asks for one number.
#pragma once

#include <array>
#include <optional>
#include <string>

class NumberDialog {
 public:
  constexpr NumberDialog(const char* caption, const char* label)
      : caption_(caption), label_(label) {}

  // Opens it with an empty field.
  void Open();

  // Call it at each redraw. Gives the field's text when the user has just ended it with OK.
  std::optional<std::string> Show();

 private:
  enum class Answer { None, Ok, Cancel };

  Answer ShowControls();

  const char* caption_;
  const char* label_;
  std::array<char, 255> text_{};
};
