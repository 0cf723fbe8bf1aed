// A small modal dialog that asks for one number.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// OK with text that `accepts` refuses keeps the dialog open and says `refusal` under the field.
struct NumberRule {
  bool (*accepts)(std::string_view text);
  const char* refusal;
};

class NumberDialog {
 public:
  constexpr NumberDialog(const char* caption, const char* label, NumberRule rule = {})
      : caption_(caption), label_(label), rule_(rule) {}

  // Opens it with an empty field.
  void Open();

  // Call it at each redraw. Gives the field's text when the user has just ended it with OK.
  std::optional<std::string> Show();

 private:
  enum class Answer { None, Ok, Cancel };

  Answer ShowControls();
  bool Accepts();

  const char* caption_;
  const char* label_;
  NumberRule rule_;
  std::array<char, 255> text_{};
  bool refused_ = false;  // until the text changes
};
