// The user's input on its way to ImGui, which takes one state a frame and would lose a click that
// ends before the next. So the event pump stops at each action (a button, the wheel or a key) until
// a frame has taken it.
#pragma once

#include <imgui.h>

#include <optional>

#include "platform/keys.h"
#include "platform/sdl.h"

// Tells a new context about the keys and the clipboard.
void UiInput_Connect(ImGuiIO& io);

// Forgets the pointer, the buttons and any action.
void UiInput_Reset();

void UiInput_HandleEvent(const SDL_Event& event);
bool UiInput_HasAction();

// Gives the next frame the pointer and the buttons as they stand, with no key down.
void UiInput_FeedState(ImGuiIO& io);

// Adds the waiting action to that, and returns it if it is a key press.
std::optional<KeyPress> UiInput_FeedAction(ImGuiIO& io);
