/*
 * Translates SDL keys in two ways that do not depend on each other. For the machine, a table built
 * at compile time turns a scancode into its DIK code, whatever the layout. For the pages,
 * KeyCodes_ToKey goes mainly by the symbol that the layout gives and falls back on the position
 * for digits and for letters outside the Latin alphabet.
 */
#include "platform/key_codes.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace {

// DIK codes run along the rows of the first PC keyboard; the keys added since have bit 7 set.
constexpr auto kDikCodes = [] {
  // Starts as all zeros, so a scancode that is not listed below gives 0, the sign for no code.
  std::array<uint8_t, SDL_NUM_SCANCODES> codes{};
  // Gives the keys of a list consecutive codes from `first` on, so their order is what counts:
  // after 0x0F for Tab, Q gets 0x10 and W 0x11. A key left out or added in the middle would shift
  // all that follow it in the list.
  const auto number = [&codes](uint8_t first, std::initializer_list<SDL_Scancode> keys) {
    for (const SDL_Scancode key : keys) codes[key] = first++;
  };
  number(0x01, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
                SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9,
                SDL_SCANCODE_0, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_BACKSPACE});
  number(0x0F, {SDL_SCANCODE_TAB, SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R,
                SDL_SCANCODE_T, SDL_SCANCODE_Y, SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O,
                SDL_SCANCODE_P, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
                SDL_SCANCODE_RETURN});
  number(0x1D, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F,
                SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L,
                SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_GRAVE});
  number(0x2A, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_Z, SDL_SCANCODE_X,
                SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B, SDL_SCANCODE_N, SDL_SCANCODE_M,
                SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH, SDL_SCANCODE_RSHIFT});
  number(0x37,
         {SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_LALT, SDL_SCANCODE_SPACE, SDL_SCANCODE_CAPSLOCK});
  number(0x3B, {SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5,
                SDL_SCANCODE_F6, SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9,
                SDL_SCANCODE_F10, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK});
  number(0x47, {SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_MINUS,
                SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_PLUS,
                SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0,
                SDL_SCANCODE_KP_PERIOD});
  number(0x56, {SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_F11, SDL_SCANCODE_F12});
  // The same code as the backslash in the row from 0x2A: two scancodes may share one DIK code.
  number(0x2B, {SDL_SCANCODE_NONUSHASH});
  number(0x9C, {SDL_SCANCODE_KP_ENTER});
  number(0x9D, {SDL_SCANCODE_RCTRL});
  number(0xB5, {SDL_SCANCODE_KP_DIVIDE});
  number(0xB8, {SDL_SCANCODE_RALT});
  number(0xC7, {SDL_SCANCODE_HOME});
  number(0xC8, {SDL_SCANCODE_UP});
  number(0xC9, {SDL_SCANCODE_PAGEUP});
  number(0xCB, {SDL_SCANCODE_LEFT});
  number(0xCD, {SDL_SCANCODE_RIGHT});
  number(0xCF, {SDL_SCANCODE_END});
  number(0xD0, {SDL_SCANCODE_DOWN});
  number(0xD1, {SDL_SCANCODE_PAGEDOWN});
  number(0xD2, {SDL_SCANCODE_INSERT});
  number(0xD3, {SDL_SCANCODE_DELETE});
  return codes;
}();

// Compared by symbol and before anything else. Both Enter keys become the same Key.
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_DELETE, Key::Delete},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
};

// SDL counts a row of digits from 1 to 9, and then 0.
std::optional<Key> DigitKey(SDL_Scancode key, SDL_Scancode one) {
  // Needs the ten scancodes to follow each other from `one`. For the key 7 the distance is 6, and
  // 6 + 1 gives '7'; for 0 it is 9, and 10 % 10 gives '0'.
  if (key < one || key > one + 9) return std::nullopt;
  return Key{'0' + (key - one + 1) % 10};
}

}  // namespace

// The scancode is used as an index without a check, so it must be below SDL_NUM_SCANCODES.
uint8_t KeyCodes_ToDik(SDL_Scancode scancode) { return kDikCodes[scancode]; }

std::optional<Key> KeyCodes_ToKey(const SDL_Keysym& symbol) {
  for (const auto& [code, key] : kNamedKeys) {
    if (symbol.sym == code) return key;
  }
  // SDL's letter symbols are the lower-case ASCII codes, so the distance from `a` leads to the
  // capital.
  if (symbol.sym >= SDLK_a && symbol.sym <= SDLK_z) return Key{'A' + symbol.sym - SDLK_a};

  // By position, since some layouts have their digits shifted and some have no Latin letters.
  if (const auto digit = DigitKey(symbol.scancode, SDL_SCANCODE_1)) return digit;
  if (const auto digit = DigitKey(symbol.scancode, SDL_SCANCODE_KP_1)) return digit;
  const bool isLetter = symbol.scancode >= SDL_SCANCODE_A && symbol.scancode <= SDL_SCANCODE_Z;
  // Only symbols beyond ASCII fall back on the position: a Cyrillic letter on the key where a US
  // keyboard has A counts as A. On a French layout the position of M holds a comma, which is ASCII
  // and so gives nothing instead of a false M.
  if (isLetter && symbol.sym > SDLK_DELETE) return Key{'A' + symbol.scancode - SDL_SCANCODE_A};
  return std::nullopt;
}
