/*
 * Draws the debugger page on each call of Debugger_DialogProc and turns at most one key press per
 * call into a command. The key is handled first, then the sections are drawn from the state it
 * left, and last come the number dialogs, whose text goes to a command too. DebuggerRequest::Run
 * tells the caller that the stop conditions are set up and a run should begin; no run takes place
 * here.
 */
#include "debugger/debugger_page.h"

#include <imgui.h>

#include <optional>

#include "debugger/commands.h"
#include "debugger/number_dialog.h"
#include "debugger/pane_widgets.h"
#include "debugger/side_panels.h"
#include "platform/ui.h"

namespace {

// Where the titles stand.
constexpr float kLeft = 10;
constexpr float kRight = 450;
constexpr float kIrqBreaksLeft = 552;
constexpr float kFloppyLeft = 648;
constexpr float kUpper = 10;
constexpr float kDmaTop = 117;
constexpr float kLower = 226;

constexpr float kTitleHeight = 20;

bool IsAddress(std::string_view text) { return Debugger_ParseAddress(text).has_value(); }

bool IsNopCount(std::string_view text) { return Debugger_ParseNopCount(text).has_value(); }

// The rule and the commands that receive the text share one parser, so they cannot disagree about
// what an address is.
constexpr NumberRule kAddressRule = {IsAddress, "Not an address: 1 to 6 hex digits."};

// The message below spells the limit out as text, so a change of kMaxNopCount stops the build here
// until both are altered.
static_assert(kMaxNopCount == 40064, "the refusal names the frame's length");
constexpr NumberRule kNopCountRule = {IsNopCount, "Not a count: 1 to 40064 NOPs."};

// Dear ImGui hides what follows ## but counts it in the ID, which keeps two dialogs with the same
// visible title apart.
NumberDialog g_codeAddressDialog("Set Memory Address##code", "Address ", kAddressRule);
NumberDialog g_memoryAddressDialog("Set Memory Address##memory", "Address ", kAddressRule);
NumberDialog g_nopCountDialog("NOP to reach (decimal)", "Nb NOPS:", kNopCountRule);

// Shows a title and leaves the cursor under it.
void Section(ImVec2 at, const char* title, bool focused = false) {
  ImGui::SetCursorPos(at);
  Debugger_ShowTitle(title, focused);
  ImGui::SetCursorPos({at.x, at.y + kTitleHeight});
}

// The page is black, as its panes are, so that the light text reads alike everywhere on it.
void ShowBackground() {
  const ImVec2 corner = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  // Draw lists take screen coordinates and an opposite corner, not a size, so the window's
  // position is added here; the positions in Section are relative to the window.
  ImGui::GetWindowDrawList()->AddRectFilled(corner, {corner.x + size.x, corner.y + size.y},
                                            kColorPane);
}

void ShowSections() {
  // Comes first because later drawing covers earlier drawing in the window.
  ShowBackground();
  Section({kLeft, kUpper}, "  Registers :  ");
  Debugger_ShowRegistersPane();
  Section({kRight, kUpper}, "  Breakpoints :  ");
  Debugger_ShowBreakpointList();
  Section({kIrqBreaksLeft, kUpper}, "Break on Irq :");
  Debugger_ShowIrqBreaks();
  Section({kFloppyLeft, kUpper}, "WD1772 :");
  Debugger_ShowFdcFields();
  Section({kFloppyLeft, kDmaTop}, "DMA :");
  Debugger_ShowDmaFields();
  Section({kLeft, kLower}, "  Disassembly :  ", g_debugFocus == DebugFocus::Disassembly);
  Debugger_ShowDisassemblyPane();
  Section({kRight, kLower}, "  Memory Dump :  ", g_debugFocus == DebugFocus::Memory);
  Debugger_ShowMemoryPane();
}

void PressCharacter(int character) {
  switch (character) {
    case 'G': return g_codeAddressDialog.Open();
    case 'M': return g_memoryAddressDialog.Open();
    case 'T': return g_nopCountDialog.Open();
    default:
      if (character >= '0' && character <= '9') Debugger_TypeDigit(character - '0');
      // 'C' gives 67 - 65 + 10 = 12. G, M and T are no hex digits, so they can open dialogs
      // whichever pane has the focus.
      if (character >= 'A' && character <= 'F') Debugger_TypeDigit(character - 'A' + 10);
  }
}

DebuggerRequest PressKey(const KeyPress& press) {
  switch (press.key) {
    case Key::F5: Debugger_PrepareRun(); return DebuggerRequest::Run;
    case Key::F6:
      if (Debugger_Step()) return DebuggerRequest::Run;
      break;
    case Key::F7: Debugger_PrepareStepOver(); return DebuggerRequest::Run;
    case Key::F8: Debugger_Skip(); break;
    case Key::Tab:
      if (press.ctrl) Debugger_SwitchFocus();
      break;
    case Key::Left: Debugger_PressPaneKey(PaneKey::Left); break;
    case Key::Right: Debugger_PressPaneKey(PaneKey::Right); break;
    case Key::Up: Debugger_PressPaneKey(PaneKey::Up); break;
    case Key::Down: Debugger_PressPaneKey(PaneKey::Down); break;
    case Key::PageUp: Debugger_PressPaneKey(PaneKey::PageUp); break;
    case Key::PageDown: Debugger_PressPaneKey(PaneKey::PageDown); break;
    case Key::Home: Debugger_PressPaneKey(PaneKey::Home); break;
    case Key::Backspace:
    case Key::Delete: Debugger_PressPaneKey(PaneKey::Erase); break;
    default: PressCharacter(static_cast<int>(press.key));
  }
  return DebuggerRequest::None;
}

DebuggerRequest ShowDialogs() {
  if (const auto text = g_codeAddressDialog.Show()) Debugger_GoToCode(*text);
  if (const auto text = g_memoryAddressDialog.Show()) Debugger_GoToMemory(*text);
  if (const auto text = g_nopCountDialog.Show(); text && Debugger_PrepareRunToNop(*text)) {
    return DebuggerRequest::Run;
  }
  return DebuggerRequest::None;
}

}  // namespace

void Debugger_Open() { Debugger_Enter(); }

DebuggerRequest Debugger_DialogProc() {
  const std::optional<KeyPress> press = Ui_KeyPress();
  // Read before the key is handled. While a popup is open the keys belong to it: an A typed into
  // an address must not also be stored in memory as a digit.
  const bool dialogOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopup);
  const DebuggerRequest request =
      press && !press->alt && !dialogOpen ? PressKey(*press) : DebuggerRequest::None;

  ShowSections();
  // A key can ask for a run only while no popup is open, so leaving the dialogs out this time
  // interrupts none.
  return request == DebuggerRequest::Run ? request : ShowDialogs();
}
