// The options page's list of ROM images, with its buttons and its file chooser.
#pragma once

#include "frontend/pages/layout.h"

void RomListPane_Open();
void RomListPane_Draw(const PageArea& area);
