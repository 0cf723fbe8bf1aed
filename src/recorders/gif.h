// Writes GIF87a pictures, with an LZW encoder that works in a few fixed tables.
#pragma once

#include "recorders/new_file.h"
#include "recorders/picture.h"

void Gif_Write(NewFile& file, const IndexedPicture& picture);
