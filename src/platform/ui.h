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

// --- For the main window and the message boxes. ---

// In the window, which must exist for as long. False when nothing can be drawn in it.
bool Ui_Create(int width, int height);
void Ui_Destroy();
bool Ui_Exists();

// While the pages are shown they cover the picture of the graphics device.
void Ui_SetShown(bool shown);

// Calls `draw` inside an ImGui frame and shows the result, if a redraw is due.
void Ui_Update(const std::function<void()>& draw);

// Redraws with `draw`, over the pages as they last were, until it returns true or the window is
// closed. It has an ImGui context of its own, so it may interrupt a redraw.
void Ui_RunModal(const std::function<bool()>& draw);

// The window has to be painted again, even if the pages look as they did.
void Ui_Invalidate();

// How long the program may sleep before the next Ui_Update, if no event comes.
std::chrono::milliseconds Ui_TimeToRedraw();
