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
  ImGui::OpenPopup(caption_);
}

std::optional<std::string> NumberDialog::Show() {
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, {0.5f, 0.5f});
  if (!ImGui::BeginPopupModal(caption_, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return {};
  const Answer answer = ShowControls();
  if (answer != Answer::None) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();

  if (answer != Answer::Ok) return {};
  return text_.data();
}

NumberDialog::Answer NumberDialog::ShowControls() {
  const float right = ImGui::GetCursorPosX() + 2 * kButtonWidth + ImGui::GetStyle().ItemSpacing.x;
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label_);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(right - ImGui::GetCursorPosX());
  if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
  {
    const FontScope font(Font::Fixed);
    if (ImGui::InputText("##number", text_.data(), text_.size())) refused_ = false;
  }
  if (refused_) ImGui::TextColored(ImColor(kColorError), "%s", rule_.refusal);

  ImGui::Spacing();
  const bool ok = ImGui::Button("OK", {kButtonWidth, 0});
  ImGui::SameLine();
  const bool cancel = ImGui::Button("Cancel", {kButtonWidth, 0});

  if (ok || Pressed(Key::Enter)) return Accepts() ? Answer::Ok : Answer::None;
  return cancel || Pressed(Key::Escape) ? Answer::Cancel : Answer::None;
}

bool NumberDialog::Accepts() {
  refused_ = rule_.accepts != nullptr && !rule_.accepts(text_.data());
  return !refused_;
}
