/*
 * Draws a FileChooser as a modal ImGui popup and passes clicks and typing back to it. Open only
 * prepares the state; the next Draw opens the popup, then draws the folder bar, the list and the
 * footer in that order. Paths from the list or the footer clear open_ and go to the caller in the
 * same call. Without paths the dialog stays up, unless Cancel or Escape ends it.
 */
#include "platform/file_chooser_dialog.h"

#include <utility>

#include "platform/icons.h"
#include "platform/list_view.h"
#include "platform/theme.h"
#include "platform/ui.h"
#include "platform/user_folders.h"
#include "platform/widgets.h"

namespace {

const ImVec2 kDialogSize(600, 448);
const ImVec2 kPadding(16, 14);
constexpr float kListHeight = 300;
const ImVec2 kSmallButton(60, 0);
const ImVec2 kButton(96, 28);
constexpr ListColumn kColumns[] = {{nullptr}};

SelectMode HeldSelectMode() {
  // Shift wins when Ctrl is held as well.
  if (ImGui::GetIO().KeyShift) return SelectMode::Range;
  return ImGui::GetIO().KeyCtrl ? SelectMode::Toggle : SelectMode::Only;
}

bool BeginDialog(const char* title) {
  // Read before BeginPopupModal, after which the current window would be the popup and not the
  // page.
  const ImVec2 page = ImGui::GetWindowPos();
  const ImVec2 centre(page.x + kPageWidth / 2, page.y + kPageHeight / 2);
  ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(kDialogSize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, kPadding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 8);
  const bool shown = ImGui::BeginPopupModal(
      title, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
  // The three values matter only while the popup begins. They are popped even when it is not
  // shown, so that the style stack stays balanced.
  ImGui::PopStyleVar(3);
  return shown;
}

bool EscapePressed() {
  const std::optional<KeyPress> press = Ui_KeyPress();
  return press && press->key == Key::Escape;
}

}  // namespace

void FileChooserDialog::Open() {
  std::error_code ignored;
  const std::filesystem::path& last = chooser_.folder();
  // The folder is empty only until the first Enter. The error argument keeps current_path from
  // throwing.
  chooser_.Enter(last.empty() ? std::filesystem::current_path(ignored) : last);
  typed_ = {};
  open_ = true;
  focusTyping_ = true;
}

FileChooser::Paths FileChooserDialog::Draw(const char* title) {
  if (open_ && !ImGui::IsPopupOpen(title)) ImGui::OpenPopup(title);
  // EndPopup may be called only after a begin that returned true, hence the early return.
  if (!open_ || !BeginDialog(title)) return {};

  Theme_SectionHeading(title);
  DrawFolderBar();
  FileChooser::Paths chosen = DrawList();
  if (chosen.empty()) chosen = DrawFooter();
  if (!chosen.empty() || EscapePressed()) open_ = false;
  // This closes the popup being drawn, so it has to come before EndPopup.
  if (!open_) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  return chosen;
}

void FileChooserDialog::DrawFolderBar() {
  // At the root, parent_path gives the root again, so the button does no harm there. The list is
  // drawn later and already shows the new folder.
  if (ImGui::Button("Up", kSmallButton)) chooser_.Enter(chooser_.folder().parent_path());
  ImGui::SameLine();
  if (ImGui::Button("Home", kSmallButton)) chooser_.Enter(UserFolders_Home());
  ImGui::SameLine();
  Widget_Text(chooser_.folder().string(), kColorBrightText);
}

FileChooser::Paths FileChooserDialog::DrawList() {
  const std::vector<FolderEntry>& entries = chooser_.entries();
  // The exchange for isNew compares the folder drawn last time with the present one and stores the
  // latter, so isNew is true for one draw after a change of folder.
  const std::optional<ListPick> pick = ListView_Draw({
      .id = "entries",
      .size = ImVec2(ImGui::GetContentRegionAvail().x, kListHeight),
      .columns = kColumns,
      .rowCount = static_cast<int>(entries.size()),
      .cursor = chooser_.cursor(),
      .isNew = std::exchange(shownFolder_, chooser_.folder()) != chooser_.folder(),
      .emptyText = chooser_.listingProblem().empty() ? "Nothing to show in this folder."
                                                     : chooser_.listingProblem().c_str(),
      .isSelected = [this](int row) { return chooser_.IsSelected(row); },
      .drawCell =
          [&](int row, int) {
            Icon_Draw(entries[row].isFolder ? Icon::Folder : Icon::Document);
            Widget_Text(entries[row].name);
          },
  });
  if (!pick) return {};

  // Accept prefers typed text to the selection, so a pick in the list has to clear it.
  typed_ = {};
  const SelectMode mode = HeldSelectMode();
  // This opens what is marked, not pick->row as such. With Ctrl or Shift held, an activated row is
  // just another selection.
  if (pick->activated && mode == SelectMode::Only) return chooser_.OpenSelection();
  chooser_.Select(pick->row, mode);
  return {};
}

FileChooser::Paths FileChooserDialog::DrawFooter() {
  // Applies to the next widget, so it stays directly before the input. The flag is spent at once;
  // otherwise the field would grab the focus at every redraw.
  if (std::exchange(focusTyping_, false)) ImGui::SetKeyboardFocusHere();
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
  bool accepted = ImGui::InputTextWithHint("##path", "Type a file name or a path", typed_.data(),
                                           typed_.size(), ImGuiInputTextFlags_EnterReturnsTrue);

  const ImGuiStyle& style = ImGui::GetStyle();
  // The buttons are placed from the bottom right corner: with a spacing of 8, left is 600 - 16 -
  // 192 - 8 = 384 and top is 448 - 14 - 28 = 406.
  const float buttonsLeft = kDialogSize.x - kPadding.x - 2 * kButton.x - style.ItemSpacing.x;
  const float top = kDialogSize.y - kPadding.y - kButton.y;
  ImGui::SetCursorPosY(top + (kButton.y - ImGui::GetTextLineHeight()) / 2);
  if (chooser_.error().empty()) {
    Widget_Text("All Files (*.*). Hold Ctrl or Shift for several.", kColorDimText);
  } else {
    Widget_Text(chooser_.error(), kColorError);
  }

  ImGui::SetCursorPos(ImVec2(buttonsLeft, top));
  // Not a short-circuiting "or": the button must be drawn even when Enter has already accepted the
  // text.
  accepted |= ImGui::Button("Open", kButton);
  ImGui::SameLine();
  if (ImGui::Button("Cancel", kButton)) open_ = false;
  return accepted ? Accept() : FileChooser::Paths{};
}

FileChooser::Paths FileChooserDialog::Accept() {
  const std::string text = typed_.data();
  FileChooser::Paths chosen = text.empty() ? chooser_.OpenSelection() : chooser_.OpenTyped(text);
  // After an error the text stays, so that the user can correct it.
  if (chooser_.error().empty()) typed_ = {};
  focusTyping_ = true;
  return chosen;
}
