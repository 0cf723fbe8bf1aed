// What SDL's keys are called in the rest of the program.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys.h"
#include "platform/sdl.h"

// For the machine, by position: the DIK code, or 0 for a key that has none.
uint8_t KeyCodes_ToDik(SDL_Scancode scancode);

// For the pages, by what the user's layout prints on the key.
std::optional<Key> KeyCodes_ToKey(const SDL_Keysym& symbol);
