// Dear ImGui in Orvel's window. The pages are redrawn only when something can have changed, and
// each click and key press gets a redraw of its own, so that none is lost however fast they come.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "platform/keys.h"

// --- For a page, while it is being drawn. ---

// The key that was pressed, or that repeated, since the redraw before. ImGui's text fields see it
// too.
std::optional<KeyPress> Ui_KeyPress();

// Asks for a redraw although the user does nothing, as a blinking caret needs.
void Ui_RequestRedraw(std::chrono::milliseconds delay = {});

// An item that shows rows of R5G6B5 pixels, top row first, one to a logical pixel.
void Ui_Image(std::span<const uint16_t> pixels, int width, int height);

// --- For the main window. ---

// While the pages are shown they cover the picture of the graphics device.
void Ui_SetShown(bool shown);

// Calls `draw` inside an ImGui frame and shows the result, if a redraw is due.
void Ui_Update(const std::function<void()>& draw);

// How long the program may sleep before the next Ui_Update, if no event comes.
std::chrono::milliseconds Ui_TimeToRedraw();
