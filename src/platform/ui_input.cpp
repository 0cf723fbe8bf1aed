#include "platform/ui_input.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

#include "platform/key_codes.h"
#include "platform/ui.h"

namespace {

// There are no keys for undo and redo. ImGui keeps a field's history when its owner empties it, and
// would then undo old edits outside the buffer.
constexpr std::pair<ImGuiKey, Key> kImGuiKeys[] = {
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_PageUp, Key::PageUp},
    {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_Space, Key{' '}},
    {ImGuiKey_A, Key{'A'}},
    {ImGuiKey_C, Key{'C'}},
    {ImGuiKey_V, Key{'V'}},
    {ImGuiKey_X, Key{'X'}},
};

struct UiInput {
  ImVec2 pointer{-FLT_MAX, -FLT_MAX};  // ImGui's "nowhere"
  bool leftDown = false;
  bool rightDown = false;
  Uint16 modifiers = KMOD_NONE;
  std::optional<SDL_Event> action;
  std::string text;  // what the action types
};

UiInput g_input;

void MovePointer(int x, int y) {
  const SDL_FPoint logical = Window_ToLogical(x, y);
  g_input.pointer = {logical.x, logical.y};
}

// A key and its text go into the same frame. Otherwise a key that opens a text field would be
// typed into it.
void TakeTextOfKey() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) != 1) return;
  if (next.type != SDL_TEXTINPUT) return;
  SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  g_input.text = next.text.text;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  const bool dragging = g_input.leftDown || g_input.rightDown;
  if (event.event == SDL_WINDOWEVENT_LEAVE && !dragging) g_input.pointer = UiInput().pointer;
  Ui_Invalidate();
}

// A key is down for one frame; the desktop does the repeating.
std::optional<KeyPress> FeedKey(ImGuiIO& io, const SDL_Keysym& symbol) {
  const std::optional<Key> key = KeyCodes_ToKey(symbol);
  if (!key) return std::nullopt;

  // ImGui would move the focus on Tab, which is the pages' own key outside a text field.
  const bool isForImGui = *key != Key::Tab || (io.WantTextInput && !io.KeyCtrl);
  io.KeysDown[static_cast<int>(*key)] = isForImGui;
  return KeyPress{*key, io.KeyCtrl, io.KeyAlt};
}

const char* ClipboardText(void*) {
  static std::string text;
  text = SdlPtr<char>(SDL_GetClipboardText()).get();
  return text.c_str();
}

}  // namespace

void UiInput_Connect(ImGuiIO& io) {
  for (const auto& [name, key] : kImGuiKeys) io.KeyMap[name] = static_cast<int>(key);
  io.GetClipboardTextFn = ClipboardText;
  io.SetClipboardTextFn = [](void*, const char* text) { SDL_SetClipboardText(text); };
}

void UiInput_Reset() { g_input = {}; }

void UiInput_HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_MOUSEMOTION: MovePointer(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MovePointer(event.button.x, event.button.y);
      g_input.action = event;
      break;
    case SDL_MOUSEWHEEL: g_input.action = event; break;
    case SDL_KEYDOWN:
      g_input.modifiers = event.key.keysym.mod;
      g_input.action = event;
      TakeTextOfKey();
      break;
    case SDL_KEYUP: g_input.modifiers = event.key.keysym.mod; break;
    case SDL_TEXTINPUT:
      g_input.action = event;
      g_input.text = event.text.text;
      break;
    default: return;
  }
  Ui_RequestRedraw();
}

bool UiInput_HasAction() { return g_input.action.has_value(); }

void UiInput_FeedState(ImGuiIO& io) {
  io.MousePos = g_input.pointer;
  io.MouseDown[ImGuiMouseButton_Left] = g_input.leftDown;
  io.MouseDown[ImGuiMouseButton_Right] = g_input.rightDown;
  io.KeyCtrl = (g_input.modifiers & KMOD_CTRL) != 0;
  io.KeyShift = (g_input.modifiers & KMOD_SHIFT) != 0;
  io.KeyAlt = (g_input.modifiers & KMOD_LALT) != 0;  // the right one types characters
  std::ranges::fill(io.KeysDown, false);
}

std::optional<KeyPress> UiInput_FeedAction(ImGuiIO& io) {
  const SDL_Event event = std::exchange(g_input.action, std::nullopt).value_or(SDL_Event{});
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    const bool down = event.button.state == SDL_PRESSED;
    if (event.button.button == SDL_BUTTON_LEFT) g_input.leftDown = down;
    if (event.button.button == SDL_BUTTON_RIGHT) g_input.rightDown = down;
  }
  UiInput_FeedState(io);
  io.AddInputCharactersUTF8(std::exchange(g_input.text, {}).c_str());
  if (event.type == SDL_MOUSEWHEEL) {
    io.MouseWheel = event.wheel.preciseY;
    io.MouseWheelH = -event.wheel.preciseX;
  }
  return event.type == SDL_KEYDOWN ? FeedKey(io, event.key.keysym) : std::nullopt;
}
