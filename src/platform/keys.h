// The keys that work the pages, by what is printed on them.
#pragma once

// A letter or digit key (the keypad's digits too) has the value of its capital: Key{'G'}, Key{'7'}.
enum class Key {
  Backspace = 0x100,
  Tab,
  Enter,
  Escape,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
  F5,
  F6,
  F7,
  F8,
};

struct KeyPress {
  Key key{};
  bool ctrl = false;
  bool alt = false;
};
