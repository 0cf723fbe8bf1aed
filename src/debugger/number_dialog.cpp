/*
 * Runs a modal ImGui dialog whose answer is the text of a number. Open resets the state and opens
 * the popup; Show draws it at each redraw and hands the text over in the one redraw in which the
 * rule accepts it. A refusal is remembered in refused_, which ShowControls turns into a message.
 */
#include "debugger/number_dialog.h"

#include <imgui.h>

#include "platform/theme.h"
#include "platform/ui.h"

namespace {

constexpr float kButtonWidth = 104;

bool Pressed(Key key) {
  const std::optional<KeyPress> press = Ui_KeyPress();
  return press && press->key == key;
}

}  // namespace

void NumberDialog::Open() {
  text_ = {};
  refused_ = false;
  // The caption is also the popup's ID, so Open and Show must run in the same ImGui window and ID
  // scope.
  ImGui::OpenPopup(caption_);
}

std::optional<std::string> NumberDialog::Show() {
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, {0.5f, 0.5f});
  // ImGui wants EndPopup only after a true answer, so a closed dialog leaves here.
  if (!ImGui::BeginPopupModal(caption_, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return {};
  const Answer answer = ShowControls();
  // This acts on the popup being drawn, so it has to come before EndPopup.
  if (answer != Answer::None) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();

  if (answer != Answer::Ok) return {};
  return text_.data();
}

NumberDialog::Answer NumberDialog::ShowControls() {
  // The right edge of the two buttons below, to which the field is stretched.
  const float right = ImGui::GetCursorPosX() + 2 * kButtonWidth + ImGui::GetStyle().ItemSpacing.x;
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label_);
  ImGui::SameLine();
  // The field's place. It is drawn last, when the buttons have told whether it is to keep the keys.
  const ImVec2 field = ImGui::GetCursorPos();
  ImGui::Dummy({right - field.x, ImGui::GetFrameHeight()});
  if (refused_) ImGui::TextColored(ImColor(kColorError), "%s", rule_.refusal);

  ImGui::Spacing();
  // The button stands first in the condition so that it is drawn in any case; after the key test,
  // Enter would skip it.
  const bool ok = ImGui::Button("OK", {kButtonWidth, 0}) || Pressed(Key::Enter);
  ImGui::SameLine();
  const bool cancel = ImGui::Button("Cancel", {kButtonWidth, 0}) || Pressed(Key::Escape);
  const Answer answer =
      ok ? (Accepts() ? Answer::Ok : Answer::None) : (cancel ? Answer::Cancel : Answer::None);

  // Enter, or a click on OK, took the keys from the field; a refusal gives them back.
  ImGui::SetCursorPos(field);
  ImGui::SetNextItemWidth(right - field.x);
  // The focus call applies to the next widget, so it must precede InputText.
  if (ImGui::IsWindowAppearing() || (ok && answer == Answer::None)) ImGui::SetKeyboardFocusHere();
  const FontScope font(Font::Fixed);
  // True means that the text was edited, which makes an earlier refusal out of date.
  if (ImGui::InputText("##number", text_.data(), text_.size())) refused_ = false;
  return answer;
}

bool NumberDialog::Accepts() {
  // Without a rule any text passes, an empty one too.
  refused_ = rule_.accepts != nullptr && !rule_.accepts(text_.data());
  return !refused_;
}
