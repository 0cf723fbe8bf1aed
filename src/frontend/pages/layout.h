// The grid that the pages share. Each part of a page is drawn in an area of its own, so that a long
// name in one can never push another aside.
#pragma once

#include "platform/theme.h"

inline constexpr float kMargin = 16;  // around a page, and between its areas
inline constexpr float kContentWidth = kPageWidth - 2 * kMargin;
inline constexpr float kContentBottom = kPageHeight - kMargin;
inline constexpr float kButtonHeight = 28;

struct PageArea {
  float x;
  float y;
  float width;
  float height;
};

// Widgets go into the area while the object lives.
class AreaScope {
 public:
  // Under a heading, straight on the page.
  static AreaScope Section(const char* title, const PageArea& area, ImU32 titleColor = kColorText);
  // On a raised, padded card.
  static AreaScope Card(const char* id, const PageArea& area);

  ~AreaScope() { ImGui::EndChild(); }
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;

 private:
  AreaScope() = default;
};

// The dim caption over a few controls that belong together.
void Layout_GroupLabel(const char* label);

// A check box or radio button, smaller than ImGui's own; true when it was clicked.
bool Layout_CheckBox(const char* label, bool& checked);
bool Layout_RadioButton(const char* label, bool chosen);

// A radio button that stands for one value of a variable.
template <typename T>
void Layout_Choice(const char* label, T& variable, T value) {
  if (Layout_RadioButton(label, variable == value)) variable = value;
}

// A check box for something that Orvel does not have.
void Layout_DisabledCheckBox(const char* label);
