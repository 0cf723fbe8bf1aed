/*
 * Shows a message and waits for its answer, in the main window or, when there is none, in a window
 * made for that one box. Both public functions go through Deliver, which chooses between the hook,
 * the existing window and a temporary one. RunBox then redraws the box through Ui_RunModal until
 * DrawButtons has an answer. An empty optional means that the user has not decided yet, which is
 * different from No.
 */
#include "platform/message_box.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/theme.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace {

constexpr float kPadding = 24;
constexpr float kIconRadius = 18;
// Comes to 78: the padding, the icon's full width of 36 and a gap of 18.
constexpr float kTextLeft = kPadding + 2 * kIconRadius + 18;
constexpr float kCaptionHeight = 26;
constexpr float kLineHeight = 15;
constexpr float kFooterHeight = 56;
constexpr float kButtonWidth = 88;
constexpr float kButtonHeight = 28;
constexpr float kButtonGap = 10;
constexpr float kRounding = 8;
constexpr float kMinWidth = 420;
constexpr float kMaxTextWidth = 620;

// A box before or after the main window has a window of its own, which must be made before any
// text can be measured: its lines are sized by their length, at more than the body font's widest
// average letter.
constexpr float kLetterWidth = 8;

struct Icon {
  const char* symbol;
  ImU32 color;
};

Icon IconOf(MessageKind kind) {
  if (kind == MessageKind::Question) return {"?", kColorAccent};
  return {"!", kind == MessageKind::Error ? kColorError : kColorWarning};
}

void DrawIcon(ImVec2 center, const Icon& icon) {
  // Has to be in force for both measuring and drawing, or the symbol would sit off the circle's
  // centre.
  const FontScope font(Font::Logo);
  const ImVec2 size = ImGui::CalcTextSize(icon.symbol);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddCircleFilled(center, kIconRadius, icon.color);
  list.AddText({center.x - size.x / 2, center.y - size.y / 2}, kColorPanel, icon.symbol);
}

void DrawBody(const Message& message) {
  const ImVec2 corner = ImGui::GetWindowPos();
  DrawIcon({corner.x + kPadding + kIconRadius, corner.y + kPadding + kIconRadius},
           IconOf(message.kind));
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float size = ImGui::GetFontSize();
  const ImVec2 at(corner.x + kTextLeft, corner.y + kPadding - 2);
  list.AddText(Theme_Font(Font::Heading), size, at, kColorBrightText, message.caption.c_str());
  // Wraps at the same width that DrawBox measures with; if the two differed, the text could run
  // into the footer.
  list.AddText(Theme_Font(Font::Body), size, {at.x, at.y + kCaptionHeight}, kColorText,
               message.text.c_str(), nullptr, kMaxTextWidth);
}

// Buttons count from the right. Enter presses the default one.
bool Button(const char* label, int place, bool isDefault) {
  const ImVec2 box = ImGui::GetWindowSize();
  // In a box 420 wide, place 0 starts at 308 and place 1 at 210. Vertically the button is centred
  // in the footer, with 14 above and below.
  ImGui::SetCursorPos({box.x - kPadding - kButtonWidth - place * (kButtonWidth + kButtonGap),
                       box.y - (kFooterHeight + kButtonHeight) / 2});
  ImGui::PushStyleColor(ImGuiCol_Button, isDefault ? kColorSelection : kColorControl);
  ImGui::PushStyleColor(ImGuiCol_Text, isDefault ? kColorBrightText : kColorText);
  const bool pressed = ImGui::Button(label, {kButtonWidth, kButtonHeight});
  ImGui::PopStyleColor(2);
  return pressed;
}

std::optional<bool> DrawButtons(MessageKind kind) {
  // Without a press this is the zero value of Key, which matches none of the keys tested below.
  const Key key = Ui_KeyPress().value_or(KeyPress{}).key;
  if (kind != MessageKind::Question) {
    if (Button("OK", 0, true) || key == Key::Enter || key == Key::Escape) return true;
    return std::nullopt;
  }
  // The button stands first in each condition because calling it also draws it: behind a key test
  // it would be skipped in the redraw where that key is pressed. Yes and No are both worked out
  // before the decision for the same reason.
  const bool yes = Button("Yes", 1, true) || key == Key::Enter || key == Key{'Y'};
  const bool no = Button("No", 0, false) || key == Key::Escape || key == Key{'N'};
  return yes || no ? std::optional(yes) : std::nullopt;
}

// Paints on the list behind all windows, which shows through as the box's window has no
// background. The order builds it up: the shade over the whole screen, the card, its footer, and
// the border last.
void DrawCard() {
  const ImVec2 from = ImGui::GetWindowPos();
  const ImVec2 to(from.x + ImGui::GetWindowWidth(), from.y + ImGui::GetWindowHeight());
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  list.AddRectFilled({0, 0}, ImGui::GetIO().DisplaySize, WithAlpha(kColorWell, 170));
  list.AddRectFilled(from, to, kColorPanel, kRounding);
  list.AddRectFilled({from.x, to.y - kFooterHeight}, to, kColorPage, kRounding,
                     ImDrawFlags_RoundCornersBottom);
  list.AddRect(from, to, kColorBorder, kRounding);
}

std::optional<bool> DrawBox(const Message& message) {
  // The body is painted directly on the draw list, so ImGui cannot size the window by it. Text of
  // 300 by 15 needs 78 + 300 + 24 = 402 across, which the minimum raises to 420, and 48 + 26 + 15
  // + 56 = 145 down.
  const ImVec2 text = ImGui::CalcTextSize(message.text.c_str(), nullptr, false, kMaxTextWidth);
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowSize({std::max(kMinWidth, kTextLeft + text.x + kPadding),
                            2 * kPadding + kCaptionHeight + text.y + kFooterHeight});
  ImGui::SetNextWindowPos({screen.x / 2, screen.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
  ImGui::Begin("Message", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
  DrawCard();
  DrawBody(message);
  const std::optional<bool> answer = DrawButtons(message.kind);
  ImGui::End();
  return answer;
}

// Closing the window answers No.
bool RunBox(const Message& message) {
  std::optional<bool> answer;
  Ui_RunModal([&] {
    answer = DrawBox(message);
    return answer.has_value();
  });
  // Empty here means that the loop ended without a choice.
  return answer.value_or(false);
}

ImVec2 OwnWindowSize(const std::string& text) {
  size_t lines = 0;
  size_t longest = 0;
  // Runs up to and including the end of the text, so an empty text counts as one line, and so does
  // what follows a final newline. For "ab\ncdef" the lines end at 2 and 7, which gives two lines,
  // the longest of 4.
  for (size_t start = 0; start <= text.size(); ++lines) {
    const size_t end = std::min(text.find('\n', start), text.size());
    // Counts bytes, so a letter that takes several in UTF-8 makes the window wider rather than too
    // narrow.
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  const float textWidth = std::min(longest * kLetterWidth, kMaxTextWidth);
  return {std::max(kMinWidth, kTextLeft + textWidth + kPadding),
          2 * kPadding + kCaptionHeight + lines * kLineHeight + kFooterHeight};
}

bool RunBoxInOwnWindow(const Message& message) {
  const ImVec2 size = OwnWindowSize(message.text);
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  if (!Window_Create({message.caption, width, height})) return false;
  // The box runs only if the interface could be made; otherwise the answer is No. What was made is
  // taken down in the opposite order.
  const bool answer = Ui_Create(width, height) && RunBox(message);
  Ui_Destroy();
  Window_Destroy();
  return answer;
}

bool Deliver(const Message& message) {
  // The hook comes before everything else, so with it set nothing is printed and no window opens.
  if (g_messageBoxHook) return g_messageBoxHook(message);
  // Printed before any drawing is tried, so the message is left even when no box can be shown.
  std::fprintf(stderr, "[%s] %s\n", message.caption.c_str(), message.text.c_str());
  if (!Window_Exists()) return RunBoxInOwnWindow(message);
  // A window without its interface cannot show a box, and the answer is false at once.
  return Ui_Exists() && RunBox(message);
}

}  // namespace

void MessageBox_Show(const std::string& caption, const std::string& text, MessageKind kind) {
  Deliver({caption, text, kind});
}

// False can also mean that the question never reached the user, so ask in such a way that No is
// the answer that does no harm.
bool MessageBox_Ask(const std::string& caption, const std::string& text) {
  return Deliver({caption, text, MessageKind::Question});
}
